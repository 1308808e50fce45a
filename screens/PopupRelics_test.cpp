/*
 * Drives the relic screen, the relic reveal and the flying cell through a whole lobby built from a
 * seeded player. The fixtures differ mainly in their seed: which relics are owned and how many
 * jewels there are. Tests tap nodes by path, advance the clock by frames or seconds, then compare
 * the player data, the drawn texts and the store writes. Several steps build on the ones before
 * them, so their order within a test matters.
 */
#include "screens/PopupRelics.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSRelicsData.h"
#include "data/player/eGemConsumWhere.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "framework/MNObjectPool.h"
#include "screens/CellRelics.h"
#include "screens/CvsInven.h"
#include "screens/PopupGetRelics.h"
#include "screens/PopupRelicsBuild.h"
#include "testing/LobbyTest.h"
#include "testing/TextRows.h"
#include "ui_kit/UIFade.h"

namespace {

using kelvaris::testing::LobbyTest;
using kelvaris::testing::PlayerSeed;

constexpr int32_t kRelics = 33;

// Every relic of the tables, at the given levels (others not owned).
PlayerSeed Seed(const std::map<int32_t, int32_t>& levels, int64_t jewel = 0) {
  PlayerSeed seed{.jewel = jewel, .bestWave = 20};
  // Unowned relics get a row too, at level 0. Each cell then has data to draw, and "not owned"
  // means a level of zero rather than a missing entry.
  for (int32_t id = 1; id <= kRelics; ++id) {
    auto it = levels.find(id);
    seed.relics.push_back({._idx = id, ._cnt = 0, ._lv = it == levels.end() ? 0 : it->second});
  }
  return seed;
}

class PopupRelicsTest : public LobbyTest {
 protected:
  explicit PopupRelicsTest(PlayerSeed seed = Seed({})) : LobbyTest({.player = std::move(seed)}) {}

  PopupRelics* Screen() const { return lobby.menu()->_popupRelics.get(); }
  void Open() {
    ASSERT_TRUE(lobby.ui().Click("tabBar/tab3"));
    // Gives the opening a few frames to run before the panel is checked.
    lobby.Frames(6);
    ASSERT_TRUE(Screen()->gameObject()->activeSelf());
  }
  // Paths use the node name, which is the id minus one: relic 2 is ".../1" wherever the sort has
  // moved it.
  static std::string CellPath(int32_t id) { return "popupRelics/scroll/Content/" + std::to_string(id - 1); }
  void Select(int32_t id) { ASSERT_TRUE(lobby.ui().Click(CellPath(id))) << id; }
  bool Tap(std::string_view button) { return lobby.ui().Click("popupRelics/goInfo/" + std::string(button)); }
  bool Shown(std::string_view button) { return lobby.ui().IsShown("popupRelics/goInfo/" + std::string(button)); }
  // Relic ids of the first n grid cells, in sibling order.
  std::vector<int32_t> Order(size_t n) {
    std::vector<int32_t> ids;
    engine::SceneObject* content = lobby.ui().Find("popupRelics/scroll/Content");
    for (int i = 0; i < content->childCount() && ids.size() < n; ++i) {
      // Turns the node name back into an id, so the result shows the sibling order and not the
      // order of creation.
      ids.push_back(std::stoi(content->GetChild(i)->name()) + 1);
    }
    return ids;
  }
  // Reads the list without a null check, so the current preset must have one.
  size_t Equipped() { return data.GetUserRelicsDataList(data.GetUserEqSlotIdx())->size(); }
  int RelicSaves() {
    int n = 0;
    for (const auto& write : lobby.game().secure()->writes()) {
      // Counts store writes under the relic key only. Tests compare it before and after a step,
      // since the lobby may have written earlier.
      if (write.kind == engine::StoreWrite::Kind::Set && write.key.starts_with(MNData::kRelicsDataKey)) ++n;
    }
    return n;
  }

  // Only these three keys have text. Others come back as the key itself, which is why checks below
  // expect strings such as "relics_desc_7" or "local_45".
  kelvaris::testing::TextRows rows{
      kelvaris::testing::TextRows::Rows{{"local_154", "full {0}"}, {"_damage", "dmg{0}"}, {"_maxHp", "hp{0}"}}};
};

class PopupRelicsOwnedTest : public PopupRelicsTest {
 protected:
  // Listed out of id order and with different levels, so a grid sorted by anything but id would
  // show.
  PopupRelicsOwnedTest() : PopupRelicsTest(Seed({{5, 1}, {2, 3}, {30, 1}})) {}
};

TEST_F(PopupRelicsOwnedTest, OwnedRelicsLeadTheGridInIdOrderAfterEveryRefresh) {
  Open();
  // Five cells are enough to see the three owned relics and the first two unowned ones, which keep
  // their own order behind them.
  EXPECT_EQ(Order(5), (std::vector<int32_t>{2, 5, 30, 1, 3}));
  // Nothing selected yet: relic 1 is.
  EXPECT_EQ(Screen()->_selectCell->_relicsData->idx, 1);
  // The fallback is 1, so a preference that was never written would fail here instead of passing
  // as 0.
  EXPECT_EQ(lobby.PrefInt("RELICS_NOTI", 1), 0);

  // A grant refreshes the open screen through the menu.
  auto relic = data.GetRelicsData(10);
  // Adding exactly the needed count lifts relic 10 from level 0 to 1, which makes it owned and
  // moves it between 5 and 30.
  data.AddRelicsCnt(10, relic->GetNeedCnt());
  ASSERT_EQ(relic->lv, 1);
  EXPECT_EQ(Order(6), (std::vector<int32_t>{2, 5, 10, 30, 1, 3}));
  lobby.Frames(1);
  // The grid's layout follows the order: the first owned relic sits top left.
  EXPECT_LT(lobby.ui().Find(CellPath(2))->transform()->position().x,
            lobby.ui().Find(CellPath(5))->transform()->position().x);
  // The selection follows the cell, not the place in the grid: relic 1 has moved back by one and
  // is still selected.
  EXPECT_EQ(Screen()->_selectCell->_relicsData->idx, 1);
}

TEST_F(PopupRelicsOwnedTest, UnownedRelicOffersOnlyTheGetButtonAndOwnedOnesToggleTheirSlot) {
  Open();
  Select(7);
  // Index 6 is relic 7, the one just tapped.
  EXPECT_TRUE(Screen()->_cellRelics[6]->_goLock->activeSelf());
  EXPECT_TRUE(Shown("goGetBtn"));
  EXPECT_FALSE(Shown("btnEq"));
  EXPECT_FALSE(Shown("btnUnEq"));
  EXPECT_EQ(Screen()->_txtDesc->text(), "relics_desc_7");

  Select(2);
  EXPECT_FALSE(Shown("goGetBtn"));
  EXPECT_TRUE(Shown("btnEq"));
  EXPECT_FALSE(Shown("btnUnEq"));
  // Relic 2 is seeded at level 3: 3 * 50 = 150 and 3 * 1000 = 3000.
  EXPECT_EQ(Screen()->_txtAddStats->text(), "dmg <color=orange>150</color>\nhp <color=orange>3000</color>");
  EXPECT_TRUE(Screen()->_cellRelics[1]->_goSelect->activeSelf());
  EXPECT_FALSE(Screen()->_cellRelics[6]->_goSelect->activeSelf());
  // The description cell never shows the marks.
  EXPECT_FALSE(Screen()->_infoCell->_goSelect->activeSelf());

  // The baseline for the checks below: equipping adds one relic save and unequipping one more.
  const int saves = RelicSaves();
  ASSERT_TRUE(Tap("btnEq"));
  EXPECT_TRUE(data.IsRelicsEq(2));
  EXPECT_TRUE(Screen()->_cellRelics[1]->_goEq->activeSelf());
  EXPECT_FALSE(Screen()->_infoCell->_goEq->activeSelf());
  EXPECT_TRUE(Shown("btnUnEq"));
  EXPECT_FALSE(Shown("btnEq"));
  EXPECT_EQ(RelicSaves(), saves + 1);
  ASSERT_TRUE(Tap("btnUnEq"));
  EXPECT_FALSE(data.IsRelicsEq(2));
  EXPECT_TRUE(Shown("btnEq"));
  EXPECT_EQ(RelicSaves(), saves + 2);
}

TEST_F(PopupRelicsOwnedTest, RelicSeventeenStaysSelectedOnceAsked) {
  // Called while the screen is closed, so opening it triggers the first refresh with the flag
  // already set.
  Screen()->OnClick17();
  lobby.Frames(6);
  ASSERT_TRUE(Screen()->gameObject()->activeSelf());
  EXPECT_EQ(Screen()->_infoCell->_relicsData->idx, 17);
  // Picks another relic by hand; the refresh that follows has to return to 17 and also take the
  // mark off relic 2.
  Select(2);
  lobby.menu()->RefreshRelics();
  EXPECT_EQ(Screen()->_selectCell->_relicsData->idx, 17);
  EXPECT_FALSE(Screen()->_cellRelics[1]->_goSelect->activeSelf());
}

class PopupRelicsSlotTest : public PopupRelicsTest {
 protected:
  // Six owned relics against four slots leave candidates for a refused equip, and 999 jewels are
  // one short of the slot price.
  PopupRelicsSlotTest() : PopupRelicsTest(Seed({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}}, 999)) {}
};

TEST_F(PopupRelicsSlotTest, FifthEquipIsRefusedUntilASlotIsBought) {
  ASSERT_EQ(data.GetRelicsSlotCount(), 4);
  Open();
  // Fills the four slots through the buttons; the empty float list below shows that none of these
  // equips was refused.
  for (int32_t id = 1; id <= 4; ++id) {
    Select(id);
    ASSERT_TRUE(Tap("btnEq"));
  }
  EXPECT_EQ(Equipped(), 4u);
  EXPECT_TRUE(lobby.floats().empty());
  EXPECT_EQ(Screen()->_txtMaxEqCnt->text(), "local_155\n<color=orange>4/4</color>");

  const int saves = RelicSaves();
  Select(5);
  ASSERT_TRUE(Tap("btnEq"));
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"full 4"});
  EXPECT_EQ(Equipped(), 4u);
  // A refusal returns before the record is touched, so no relic save is added.
  EXPECT_EQ(RelicSaves(), saves);

  // 999 jewels buy nothing; exactly 1000 buy one slot.
  lobby.ClearLogs();
  ASSERT_TRUE(lobby.ui().Click("popupRelics/btnMaxCntBuy"));
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_45"});
  EXPECT_EQ(data.GetRelicsSlotCount(), 4);
  EXPECT_EQ(data.GetJewel(), 999);
  // One jewel brings 999 to exactly 1000, the lowest balance that passes.
  data.AddJewel(1, false, eGemConsumWhere::NONE);
  // Emptied again so that the comparison below sees only the message of this purchase.
  lobby.ClearLogs();
  ASSERT_TRUE(lobby.ui().Click("popupRelics/btnMaxCntBuy"));
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_48"});
  EXPECT_EQ(data.GetJewel(), 0);
  EXPECT_EQ(data.GetRelicsSlotCount(), 5);
  EXPECT_EQ(Screen()->_txtMaxEqCnt->text(), "local_155\n<color=orange>4/5</color>");

  // Relic 5 is still selected from the refused attempt, so the same button now succeeds without
  // another tap on the cell.
  ASSERT_TRUE(Tap("btnEq"));
  EXPECT_EQ(Equipped(), 5u);
  EXPECT_EQ(Screen()->_txtMaxEqCnt->text(), "local_155\n<color=orange>5/5</color>");
  // Still counted from before the refusal: buying the slot adds no write under the relic key, only
  // the equip does.
  EXPECT_EQ(RelicSaves(), saves + 1);
  // The line pulses: 1.4 at 0.2 s, back to 1 at 0.4 s.
  engine::Transform* line = Screen()->_txtMaxEqCnt->transform();
  EXPECT_TRUE(engine::tween::IsTweening(Screen()->PulseId()));
  // The first half lasts 0.2 s and ends at the peak; another 0.25 s makes 0.45 s, just past the
  // end at 0.4 s.
  lobby.Seconds(0.2f);
  EXPECT_NEAR(line->localScale().x, 1.4f, 1e-4f);
  lobby.Seconds(0.25f);
  EXPECT_FLOAT_EQ(line->localScale().x, 1.0f);
}

TEST_F(PopupRelicsSlotTest, EquipIsRefusedWhenTheRecordHoldsMoreRelicsThanSlots) {
  // Written straight into the list to get five relics into four slots, which the equip button
  // would not allow. A check for equality would let a sixth in; "at or above" refuses it.
  for (int32_t id = 1; id <= 5; ++id) data.GetUserRelicsDataList(data.GetUserEqSlotIdx())->push_back(data.GetRelicsData(id));
  Open();
  Select(6);
  ASSERT_TRUE(Tap("btnEq"));
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"full 4"});
  EXPECT_FALSE(data.IsRelicsEq(6));
}

// ---- The reveal and the fly-out

class RelicRevealTest : public PopupRelicsTest {
 protected:
  // Initialised after the base class has set up the lobby, so the instance is looked up once the
  // popup can exist.
  PopupGetRelics* popup = PopupGetRelics::Instance.get();
  // A cell waiting for its turn is active with its icon switched off, so Visible and Active have
  // to be checked separately.
  bool Visible(size_t i) const { return popup->cellRelics[i]->_imgIcon->enabled(); }
  bool Active(size_t i) const { return popup->cellRelics[i]->gameObject()->activeSelf(); }
};

TEST_F(RelicRevealTest, ThreeRelicsShowAQuarterSecondApartAndThePanelClosesAtOneSevenFive) {
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->cellRelics.size(), static_cast<size_t>(kelvaris::screens::kRelicRevealCells));
  popup->SetPopupData({data.GetRelicsData(3), data.GetRelicsData(8), data.GetRelicsData(20)}).Show();
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  EXPECT_TRUE(Visible(0));
  EXPECT_TRUE(Active(1) && Active(2));
  EXPECT_FALSE(Visible(1) || Visible(2));
  for (size_t i = 3; i < popup->cellRelics.size(); ++i) EXPECT_FALSE(Active(i)) << i;
  EXPECT_EQ(popup->cellRelics[1]->_relicsData->idx, 8);

  const std::string fade = popup->GetComponent<UIFade>()->FadeId();
  // A frame is 0.05 s here: the second icon is due at frame 5 (0.25 s), the third at frame 10 (0.5
  // s), and the closing fade begins at frame 35 (1.75 s). Checking each frame also catches an icon
  // that comes too early.
  for (int f = 1; f <= 35; ++f) {
    lobby.Frames(1);
    EXPECT_EQ(Visible(1), f >= 5) << f;
    EXPECT_EQ(Visible(2), f >= 10) << f;
    EXPECT_EQ(engine::tween::IsTweening(fade), f >= 35) << f;
  }
  // Long enough for the fade to finish, after which the panel is inactive.
  lobby.Seconds(0.3f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(RelicRevealTest, ALongerListFillsTheCellsItHasAndANewRevealRestartsTheClock) {
  std::vector<std::shared_ptr<SSRelicsData>> many;
  // Nine relics for seven cells: the last two have no cell and must not cause an access past the
  // end.
  for (int32_t id = 1; id <= 9; ++id) many.push_back(data.GetRelicsData(id));
  popup->SetPopupData(many).Show();
  for (size_t i = 0; i < popup->cellRelics.size(); ++i) EXPECT_TRUE(Active(i)) << i;
  lobby.Seconds(1.5f);
  // Two relics now: the earlier reveal's close (at 2.75 s) no longer applies.
  popup->SetPopupData({data.GetRelicsData(4), data.GetRelicsData(5)}).Show();
  EXPECT_FALSE(Active(2));
  // Two relics close 1.5 s after their own start, so at 1.4 s the panel is still open. The first
  // reveal's close would have fallen 1.25 s after the restart, so it would show here if it were
  // still running.
  lobby.Seconds(1.4f);
  EXPECT_TRUE(popup->gameObject()->activeSelf());
  lobby.Seconds(0.4f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(RelicRevealTest, FlyingRelicGoesBackToThePoolAfterItsFlight) {
  auto pooled = MNObjectPool::instance->GetPoolItem(CellRelics::kFxPoolKey);
  ASSERT_NE(pooled, nullptr);
  // Measured before the flight, because the test compares the pool against this size while the
  // cell is out and after its return.
  const size_t free = pooled->poolList.size();
  CvsInven* menu = lobby.menu();
  menu->CreateRelics({1.0f, -1.0f, 0.0f}, data.GetRelicsData(6));
  ASSERT_EQ(pooled->poolList.size(), free - 1);
  engine::SceneObject* flying = nullptr;
  engine::SceneObject* canvas = menu->gameObject();
  // The cell taken from the pool is found as an active child of the menu canvas that carries a
  // CellRelics.
  for (int i = 0; i < canvas->childCount(); ++i) {
    engine::SceneObject* child = canvas->GetChild(i);
    if (child->GetComponent<CellRelics>() && child->activeSelf()) flying = child;
  }
  ASSERT_NE(flying, nullptr);
  auto* cell = flying->GetComponent<CellRelics>();
  EXPECT_EQ(cell->_relicsData->idx, 6);
  EXPECT_FALSE(cell->_sldExp->gameObject()->activeSelf());
  EXPECT_FALSE(cell->_goLock->activeSelf());
  EXPECT_EQ(flying->transform()->localScale().x, 0.0f);
  lobby.Seconds(0.1f);
  EXPECT_NEAR(flying->transform()->localScale().x, 0.5f, 1e-4f);
  // At 1.05 s in total the cell has reached the icon but is still active; by 1.15 s it is back in
  // the pool.
  lobby.Seconds(0.95f);
  const engine::Vector3 icon = menu->_tsRelicsIcon->position();
  EXPECT_NEAR(flying->transform()->position().y, icon.y, 1e-3f);
  EXPECT_NEAR(flying->transform()->position().x, icon.x, 1e-3f);
  EXPECT_TRUE(flying->activeSelf());
  lobby.Seconds(0.1f);
  EXPECT_FALSE(flying->activeSelf());
  EXPECT_EQ(pooled->poolList.size(), free);
  // The flight list still holds its one entry after the cell has gone back.
  EXPECT_EQ(menu->relicFlights.size(), 1u);
}

}  // namespace
