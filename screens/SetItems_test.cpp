/*
 * Runs the set-item panels inside a test lobby: a test opens a panel, calls the click handlers
 * directly and compares labels, locks, equipment and jewels with the player's data. Owned items
 * are put straight into the player's lists, so a cell has to be refreshed before it shows them.
 * Scrolls and fades need lobby time, which the tests advance by hand with lobby.Seconds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/core/Application.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/CellSetItemDesc.h"
#include "screens/CvsInven.h"
#include "screens/PopupSetItemBuy.h"
#include "screens/PopupSetItemCollection.h"
#include "screens/PopupSetItemInfo.h"
#include "screens/SetItemPieces.h"
#include "screens/SlotItem.h"
#include "testing/LobbyTest.h"
#include "ui_kit/UIFade.h"

namespace {

using Items = std::vector<std::shared_ptr<SSItemData>>;

// The panel pointers come from the built lobby and are not owned here. A storage limit of 300
// leaves room for the items the tests add; the draw test lowers it to reach the refusal.
class SetItemsTest : public kelvaris::testing::LobbyTest {
 protected:
  // 5499 is chosen for the draw test: after a draw for 500 it leaves 4999, one jewel short of the
  // 5000 that eleven pieces cost.
  SetItemsTest() : LobbyTest({.player = {.jewel = 5499}}) {
    collection = PopupSetItemCollection::instance.get();
    info = lobby.menu()->_popupSetItemInfo.get();
    data.itemData.storageMax = 300;
  }

  // A grade-5 copy of the spec item in the player's list of its type.
  std::shared_ptr<SSItemData> Own(int32_t specId) {
    auto item = kelvaris::screens::MakeSetPiece(specId);
    // The mark tells an owned item from a shown copy, whose isNew is 0, and lets the equip test
    // see it cleared.
    item->isNew = 1;
    data.GetItemTypeList(item->type).push_back(item);
    return item;
  }
  // The collection's cell of a set, redrawn as when it is enabled.
  CellSetItemDesc* Cell(int32_t skillIdx) {
    // Gives null for a set without a cell, and the tests use the result unchecked, so pass only a
    // set the collection holds.
    for (const auto& cell : collection->_cellList) {
      if (cell->_skillIdx == skillIdx) return cell.get();
    }
    return nullptr;
  }
  // Refreshes first, so an item added just before is counted. The result is in piece order, and
  // true means locked.
  std::vector<bool> Locks(CellSetItemDesc* cell) {
    cell->RefreshPieces();
    std::vector<bool> locks;
    for (const auto& piece : cell->_cellList) locks.push_back(piece->_goLock->activeSelf());
    return locks;
  }
  float Scroll() const { return collection->_scrollRect->verticalNormalizedPosition(); }

  PopupSetItemCollection* collection = nullptr;
  PopupSetItemInfo* info = nullptr;
};

TEST_F(SetItemsTest, PiecesUnlockAsOwnedAndTheSecondAccessoryNeedsTwoCopies) {
  ASSERT_NE(collection, nullptr);
  ASSERT_EQ(collection->_cellList.size(), 5u);
  collection->InitScroll(2);
  CellSetItemDesc* set2 = Cell(2);
  EXPECT_EQ(set2->_txtTitle->text(), "<color=orange>skillName_2</color> local_365");
  EXPECT_EQ(set2->_txtSet6->text(), "set_item_desc_2_2");
  EXPECT_EQ(Locks(set2), (std::vector<bool>{true, true, true, true, true, true}));
  EXPECT_FALSE(set2->_goAutoEqBtn->activeSelf());

  // Item 16 is both piece 4 and piece 5 of set 2. One copy opens piece 4 alone; the second copy
  // opens piece 5 as well.
  Own(16);
  EXPECT_EQ(Locks(set2), (std::vector<bool>{true, true, true, true, false, true}));
  EXPECT_EQ(set2->_haveCnt, 1);
  EXPECT_TRUE(set2->_goAutoEqBtn->activeSelf());
  Own(16);
  EXPECT_EQ(Locks(set2), (std::vector<bool>{true, true, true, true, false, false}));
  // The shown pieces are fresh level-100 copies, never the owned ones.
  const auto& shown = set2->_cellList[4]->GetItemData();
  EXPECT_EQ(shown->idx, 16);
  EXPECT_EQ(shown->lv, 100);
  EXPECT_EQ(shown->isNew, 0);
  EXPECT_NE(shown, data.GetItemTypeList(4).front());
}

TEST_F(SetItemsTest, EquipAllPutsBothAccessoryCopiesInTheirPositionsAndOpensTheEquipmentTab) {
  const int32_t preset = data.GetUserEqSlotIdx();
  // These two accessories start in positions 1 and 2 of the current preset, so equipping the set
  // has to push both out. Position 0 means not equipped.
  auto oldRing = std::make_shared<SSItemData>(*kelvaris::screens::MakeSetPiece(17));
  oldRing->SetEq(preset, 1);
  data.GetItemTypeList(4).push_back(oldRing);
  auto oldSecond = std::make_shared<SSItemData>(*kelvaris::screens::MakeSetPiece(18));
  oldSecond->SetEq(preset, 2);
  data.GetItemTypeList(4).push_back(oldSecond);
  auto a = Own(16);
  auto b = Own(16);
  auto weapon = Own(0);

  collection->InitScroll(2);
  // Counted just before the click, so closes made while opening the panel do not enter the
  // difference.
  const int32_t closes = lobby.menu()->popupAllCloseCount;
  Cell(2)->OnClickAutoEq();
  // The two copies of the same item must end in different positions, while the weapon takes
  // position 1 of its own type.
  EXPECT_EQ(a->GetEqIdx(preset), 1);
  EXPECT_EQ(b->GetEqIdx(preset), 2);
  EXPECT_EQ(weapon->GetEqIdx(preset), 1);
  EXPECT_EQ(a->isNew, 0);
  EXPECT_EQ(oldRing->GetEqIdx(preset), 0);
  EXPECT_EQ(oldSecond->GetEqIdx(preset), 0);
  EXPECT_EQ(lobby.menu()->popupAllCloseCount, closes + 2) << "its own, then the tab's";
  EXPECT_EQ(lobby.menu()->bottomButtonTabs.back(), CvsInven::kPanelItem);
  EXPECT_FALSE(collection->gameObject()->activeSelf());
  EXPECT_TRUE(lobby.menu()->_goPopupList[CvsInven::kPanelItem]->activeSelf());
}

// With no piece to equip, the click must neither close the popups nor leave the collection.
TEST_F(SetItemsTest, EquipAllWithNothingOwnedKeepsThePanels) {
  collection->InitScroll(5);
  const int32_t closes = lobby.menu()->popupAllCloseCount;
  Cell(5)->OnClickAutoEq();
  EXPECT_EQ(lobby.menu()->popupAllCloseCount, closes);
  EXPECT_TRUE(collection->gameObject()->activeSelf());
}

TEST_F(SetItemsTest, OpeningAtASetOpensOnlyItsDescriptionAndScrollsItIntoView) {
  EXPECT_FLOAT_EQ(PopupSetItemCollection::ScrollTarget(3, 5), 0.2f);
  const struct {
    int32_t skill;
    float scroll;
  } cases[] = {{2, 1.0f}, {11, 0.2f}};
  for (const auto& c : cases) {
    // Starts from 0.5, which neither case ends on, so a scroll that has not begun can be told from
    // one that has finished.
    collection->_scrollRect->SetVerticalNormalizedPosition(0.5f);
    collection->InitScroll(c.skill);
    for (const auto& cell : collection->_cellList) {
      const bool open = cell->_skillIdx == c.skill;
      EXPECT_EQ(cell->_isOpenDesc, open) << c.skill;
      EXPECT_EQ(cell->_goDescRoot->activeSelf(), open);
      EXPECT_EQ(cell->_txtDescBtn->text(), open ? "local_354" : "local_355");
      EXPECT_EQ(cell->_txArrow->localScale().y, open ? -1.0f : 1.0f);
    }
    // 0.1 s falls inside the 0.15 s wait. The 0.4 s that follow bring the total to 0.5 s, which
    // leaves 0.35 s for the movement.
    lobby.Seconds(0.1f);
    EXPECT_FLOAT_EQ(Scroll(), 0.5f) << "the scroll waits 0.15 s";
    lobby.Seconds(0.4f);
    EXPECT_NEAR(Scroll(), c.scroll, 1e-5f) << c.skill;
    EXPECT_NEAR(Cell(c.skill)->_rtDesc->sizeDelta().y, 588.3582f, 1e-3f);
  }

  // Closing again from the button, and reopening the panel closes everything.
  Cell(11)->OnClickDescSwich();
  EXPECT_FALSE(Cell(11)->_isOpenDesc);
  // Opens one description by its button, so that reopening the panel has something to close.
  Cell(8)->OnClickDescSwich();
  collection->gameObject()->SetActive(false);
  collection->gameObject()->SetActive(true);
  for (const auto& cell : collection->_cellList) EXPECT_FALSE(cell->_isOpenDesc);

  collection->_scrollRect->SetVerticalNormalizedPosition(0.1f);
  collection->ScrollUp();
  lobby.Seconds(0.3f);
  EXPECT_FLOAT_EQ(Scroll(), 0.0f);
}

TEST_F(SetItemsTest, DetailShowsTheSetOfTheItemAndItsVideo) {
  // The link is read from the settings, so the test supplies one; a set without a link opens
  // nothing.
  engine::Settings::Current().Set("framework.set_item_video.15", "https://video.example/set15");
  const struct {
    int32_t id;
    int32_t skill;
  } cases[] = {{22, 15}, {9, 5}};
  for (const auto& c : cases) {
    auto item = kelvaris::screens::MakeSetPiece(c.id);
    lobby.menu()->ShowSetItemDetail(item);
    EXPECT_TRUE(info->gameObject()->activeSelf());
    EXPECT_EQ(info->_skillIdx, c.skill) << c.id;
    EXPECT_EQ(info->_txtSetItemDesc[1]->text(), "set_item_desc_" + std::to_string(c.skill) + "_1");
    EXPECT_EQ(info->_infoCell->GetItemData(), item);
    EXPECT_FALSE(info->_txtStats.front()->text().empty());
  }
  // The last case left the panel on set 5, so it is put back to 15, the set that was given a link.
  info->_skillIdx = 15;
  info->OnClickMovi();
  ASSERT_FALSE(engine::Application::openedUrls().empty());
  EXPECT_EQ(engine::Application::openedUrls().back(), "https://video.example/set15");

  // A piece of the collection opens the detail on itself.
  lobby.Seconds(0.5f);
  UIFade::SetActiveFx(*info->gameObject(), false);
  lobby.Seconds(0.5f);
  collection->InitScroll(8);
  SlotItem* piece = Cell(8)->_cellList[2].get();
  piece->OnClickButton();
  EXPECT_EQ(info->_infoCell->GetItemData(), piece->GetItemData());
  EXPECT_EQ(info->_skillIdx, 8);
}

TEST_F(SetItemsTest, DrawCostsByCountAndRefusesWithoutPayingWhenItCannot) {
  // The draw panel is looked up by its node name, and is found although it is still inactive.
  auto* buy = engine::SceneObject::Find("CvsInven")->FindChild("PopupSetItemBuy")->GetComponent<PopupSetItemBuy>();
  buy->gameObject()->SetActive(true);
  EXPECT_EQ(buy->_txtJewel->text(), "5,499");
  const size_t owned = static_cast<size_t>(data.GetStorageCnt());
  buy->OnClickBuy(10);
  EXPECT_EQ(data.GetJewel(), 4999);
  EXPECT_EQ(static_cast<size_t>(data.GetStorageCnt()), owned + 10);
  EXPECT_FALSE(buy->gameObject()->activeSelf());

  buy->gameObject()->SetActive(true);
  // 4999 is one short, so the draw must give the message and take nothing. With exactly 5000 it
  // goes through and leaves 0.
  buy->OnClickBuy(11);
  EXPECT_EQ(data.GetJewel(), 4999);
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_45"});
  data.userData.jewel = 5000;
  buy->OnClickBuy(11);
  EXPECT_EQ(data.GetJewel(), 0);
  // Ten from the first draw and eleven from this one; the refused draw added nothing.
  EXPECT_EQ(static_cast<size_t>(data.GetStorageCnt()), owned + 21);

  data.userData.jewel = 500;
  // The limit is set to the present count, so there is no room for even one piece. The logs are
  // cleared so that only this refusal's message is compared.
  data.itemData.storageMax = data.GetStorageCnt();
  lobby.ClearLogs();
  buy->OnClickBuy(1);
  EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_299"});
  EXPECT_EQ(data.GetJewel(), 500);
}

}  // namespace
