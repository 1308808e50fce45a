/*
 * Drives the cow-room panel inside a simulated lobby: the fixture finds the panel, opens it
 * through its level check and lets time run until fades and scrolls have ended. The tests then
 * click tower cells and look at what follows in the stored preference, the description, the scroll
 * position and the game's stage fields. Tests that need an earlier choice write the preference
 * before Open, because the tower reads it while it is being built.
 */
#include "screens/PopupCowRoom.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "framework/TextRowSource.h"
#include "screens/CellTower.h"
#include "screens/CowRoomDesc.h"
#include "screens/CvsInven.h"
#include "screens/PopupSetItemInfo.h"
#include "screens/SlotItem.h"
#include "testing/LobbyTest.h"

namespace {

// Answers "local_364" with a format, every other key with itself.
class DropRows : public TextRowSource {
 public:
  // Echoed keys are kept in the map because the caller gets a view, not a string. Map nodes do not
  // move, so earlier views stay valid as keys are added, and a repeated key finds its existing
  // entry.
  std::optional<std::string_view> GetLanguageText(std::string_view name) const override {
    if (name == "local_364") return std::string_view("drop x{0}");
    return rows_.emplace(std::string(name), std::string(name)).first->second;
  }
  std::optional<std::string_view> GetLanguageText(int) const override { return std::nullopt; }

 private:
  // Mutable because the const lookup fills it.
  mutable std::map<std::string, std::string, std::less<>> rows_;
};

class PopupCowRoomTest : public kelvaris::testing::LobbyTest {
 protected:
  // Level 51 is the lowest that opens the panel; the last test shows 50 being refused.
  PopupCowRoomTest() : LobbyTest({.player = {.level = 51}}) {
    if (!MNGame::ins) engine::SceneObject::Create("MNGame")->AddComponent<MNGame>();
    game = MNGame::ins.get();
    panel = engine::SceneObject::Find("CvsInven")->FindChild("PopupCowRoom");
    // Sets the limit for the Enter test: of 300 places, 240 may be taken, 241 is too many.
    data.itemData.storageMax = 300;
  }
  // Puts the earlier source back before the rows member is destroyed, so the global never points
  // at a dead object.
  ~PopupCowRoomTest() override { TextRowSource::SetCurrent(saved); }

  // Opens the panel as its button does; the tower is built at the first opening.
  PopupCowRoom* Open() {
    PopupCowRoom* room = panel->GetComponent<PopupCowRoom>();
    room->PopupOpenCheck();
    // Longer than the 0.3 second scroll, so checks see its end position.
    lobby.Seconds(0.5f);
    return room;
  }
  // Searches by tower index, since cells are stored from the top down; null when no cell has that
  // floor.
  CellTower* Floor(PopupCowRoom* room, int32_t floor) {
    for (const auto& cell : room->_cells) {
      if (cell->_towerIdx == floor) return cell.get();
    }
    return nullptr;
  }
  // Leaves exactly n items in total: types 0 to 4 are emptied first, then all n go into type 0.
  void OwnItems(int32_t n) {
    auto& list = data.GetItemTypeList(0);
    list.clear();
    for (int32_t type = 1; type < 5; ++type) data.GetItemTypeList(type).clear();
    for (int32_t i = 0; i < n; ++i) list.push_back(std::make_shared<SSItemData>());
  }

  // Read while the fixture is constructed, before a test can install its own rows.
  const TextRowSource* saved = TextRowSource::Current();
  DropRows rows;
  MNGame* game = nullptr;
  engine::SceneObject* panel = nullptr;
};

TEST_F(PopupCowRoomTest, TowerFloorsCycleTheSetsAndTheFirstOpeningChoosesFloorZero) {
  ASSERT_FALSE(panel->activeSelf());
  PopupCowRoom* room = Open();
  ASSERT_TRUE(panel->activeSelf());
  ASSERT_EQ(room->_cells.size(), 20u);
  EXPECT_EQ(room->_cells.front()->_towerIdx, 19);
  EXPECT_EQ(room->_cells.front()->_txtIdx->text(), "20");
  const struct {
    int32_t floor, skill, diff;
  } cases[] = {{19, 15, 3}, {0, 2, 0}, {7, 8, 1}, {14, 15, 2}};
  // Floors 19 and 14 expect the same skill because the sets repeat every five floors; the
  // difficulty is the floor divided by five, so 14 gives 2 and 7 gives 1.
  for (const auto& c : cases) {
    CellTower* cell = Floor(room, c.floor);
    EXPECT_EQ(cell->_skillIdx, c.skill) << c.floor;
    EXPECT_EQ(cell->_diff, c.diff) << c.floor;
  }
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(lobby.PrefInt(PopupCowRoom::kLastIdxKey, -1), 0);
  CellTower* bottom = Floor(room, 0);
  EXPECT_EQ(room->_tsDescRoot->parent(), bottom->transform());
  EXPECT_TRUE(bottom->_goOpen->activeSelf());
  EXPECT_EQ(room->_cowRoomDesc->_cellList[4]->GetItemData()->idx, 16);
  EXPECT_FALSE(room->_cowRoomDesc->_cellList[5]->_goLock->activeSelf());
}

TEST_F(PopupCowRoomTest, ChoosingAFloorStoresItMovesTheDescriptionAndScrolls) {
  TextRowSource::SetCurrent(&rows);
  PopupCowRoom* room = Open();
  const struct {
    int32_t floor;
    float scroll;
  } cases[] = {{17, 0.85f}, {18, 1.0f}, {19, 1.0f}, {3, 0.15f}};
  // Floor 17 scrolls to 17 / 20 = 0.85, while 18 and 19 share the top at 1.
  for (const auto& c : cases) {
    CellTower* cell = Floor(room, c.floor);
    cell->OnClickCell();
    lobby.Seconds(0.5f);
    EXPECT_NEAR(room->_scroll->verticalNormalizedPosition(), c.scroll, 1e-5f) << c.floor;
    EXPECT_EQ(LocalPrefsEx::getInt(PopupCowRoom::kLastIdxKey, -1), c.floor);
    EXPECT_EQ(room->_tsDescRoot->parent(), cell->transform());
    // Counting over the whole tower proves that the cell chosen before was closed again.
    int32_t open = 0;
    for (const auto& other : room->_cells) open += other->_goOpen->activeSelf() ? 1 : 0;
    EXPECT_EQ(open, 1);
  }
  // Floor 12 has difficulty 12 / 5 = 2, whose multiplier fills the format from the replaced rows.
  Floor(room, 12)->OnClickCell();
  EXPECT_EQ(room->_cowRoomDesc->_txtPercent->text(), "drop x1.5");
  EXPECT_EQ(room->_cowRoomDesc->_setItemSkillType, 8);

  // A piece opens the set-item detail on itself.
  SlotItem* piece = room->_cowRoomDesc->_cellList[0].get();
  piece->OnClickButton();
  PopupSetItemInfo* info = lobby.menu()->_popupSetItemInfo.get();
  EXPECT_EQ(info->_baseItemData, piece->GetItemData());
  EXPECT_EQ(info->_skillIdx, 8);
}

TEST_F(PopupCowRoomTest, TheStoredFloorIsChosenAtTheFirstOpening) {
  LocalPrefsEx::setInt(PopupCowRoom::kLastIdxKey, 9);
  EXPECT_EQ(Open()->_cowRoomDesc->_cellTower->_towerIdx, 9);
}

TEST_F(PopupCowRoomTest, AStoredFloorOutsideTheTowerChoosesFloorZero) {
  LocalPrefsEx::setInt(PopupCowRoom::kLastIdxKey, 25);
  EXPECT_EQ(Open()->_cowRoomDesc->_cellTower->_towerIdx, 0);
  // The choice of floor 0 is written back, so the bad 25 is gone after one opening.
  EXPECT_EQ(LocalPrefsEx::getInt(PopupCowRoom::kLastIdxKey, -1), 0);
}

TEST_F(PopupCowRoomTest, EnterStartsTheCowStageUnlessTheStorageIsTooFull) {
  PopupCowRoom* room = Open();
  Floor(room, 11)->OnClickCell();
  // One item over the limit: the float message appears and no stage starts.
  OwnItems(241);
  room->_cowRoomDesc->OnClickEnter();
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_299"});
  EXPECT_FALSE(game->_isStageInitCheck);

  OwnItems(240);
  room->_cowRoomDesc->OnClickEnter();
  EXPECT_TRUE(game->_isStageInitCheck);
  EXPECT_EQ(game->_cowRoomIdx, 11);
  // Floor 11 gives difficulty 11 / 5 = 2 and the second set of the cycle.
  EXPECT_EQ(game->_cowRoomDiff, 2);
  EXPECT_EQ(game->_cowRoomSkillIdx, 5);
  // Lets the panel's closing finish before its active flag is read.
  lobby.Seconds(0.5f);
  EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PopupCowRoomTest, OpensOnlyFromTheOpeningLevel) {
  data.userData.level = 50;
  panel->GetComponent<PopupCowRoom>()->PopupOpenCheck();
  EXPECT_FALSE(panel->activeSelf());
  data.userData.level = 51;
  panel->GetComponent<PopupCowRoom>()->PopupOpenCheck();
  EXPECT_TRUE(panel->activeSelf());
}

}  // namespace
