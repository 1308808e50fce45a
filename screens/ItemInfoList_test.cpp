/*
 * Checks the item list panel through the lobby's equipment screen: its order and filters, what it
 * selects, when the comparison area opens, and what selling and equipping change. A test adds
 * items with Own, marks worn ones with SetEq, then calls Init to build the cells from both. It
 * taps buttons by path or calls handlers directly, then reads the cells, the player data and the
 * logs. Store writes keep growing, so saves are compared before and after an action.
 */
#include "screens/ItemInfoList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/core/Transform.h"
#include "engine/store/MemoryStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "screens/PopupEqAllSell.h"
#include "screens/PopupEqUpgrade.h"
#include "screens/PopupItem.h"
#include "screens/CellSetItemDesc.h"
#include "screens/PopupSetItemCollection.h"
#include "screens/PopupUltraEnhance.h"
#include "screens/SlotItem.h"
#include "testing/ItemScreenTest.h"

namespace {

using Items = std::vector<std::shared_ptr<SSItemData>>;

// The lobby's own equipment screen with its item list, the player's items replaced by the test's.
class ItemInfoListTest : public kelvaris::testing::ItemScreenTest {
 protected:
  // The preset index is read once and later passed to SetEq, so the marks land on the preset in
  // use when the fixture was made.
  ItemInfoListTest() : ItemScreenTest({.player = {.gold = 1000}}) { preset = data.GetUserEqSlotIdx(); }

  struct Spec {
    int32_t grade = 0;
    int32_t idx = 1;
    int32_t lv = 1;
    int32_t ultra = 0;
    int32_t enhance = 0;
  };
  // Appends to the live owned list and returns the same object, so a later SetEq on it changes the
  // player's item. Accessories for slot 5 are added as type 4 too.
  std::shared_ptr<SSItemData> Own(int32_t type, Spec spec) {
    auto item = std::make_shared<SSItemData>();
    item->type = type;
    item->grade = spec.grade;
    item->idx = spec.idx;
    item->lv = spec.lv;
    item->ultraEnhanceGrade = spec.ultra;
    item->enhanceGrade = spec.enhance;
    data.GetItemTypeList(type).push_back(item);
    return item;
  }

  // Gives the items in cell order. Comparing the result compares pointers, so two items with equal
  // fields still count as different.
  Items Listed() const {
    Items items;
    for (const auto& cell : list->_slotItemList) items.push_back(cell->GetItemData());
    return items;
  }
  std::shared_ptr<SSItemData> Selection() const {
    return list->_selectCell ? list->_selectCell->GetItemData() : nullptr;
  }
  bool AreaOpen() const { return list->_goEqInfoRoot->activeSelf(); }

  // Counts Set writes to the secure store under the device's key for prefix, over the whole test.
  // Take it before an action and compare afterwards: itemSaves + 1 means one save.
  int Saves(std::string_view prefix) {
    const std::string key = MNData::DeviceKey(prefix);
    int n = 0;
    for (const auto& write : lobby.game().secure()->writes()) {
      if (write.kind == engine::StoreWrite::Kind::Set && write.key == key) ++n;
    }
    return n;
  }
  int Count(const std::vector<std::string>& sounds, const std::string& clip) const {
    return static_cast<int>(std::count(sounds.begin(), sounds.end(), clip));
  }

  int32_t preset = 0;
};

// The expected order is grade high to low, idx low to high, then ultra enhance, enhance and level,
// high to low. Within grade 2, the five items of idx 3 precede highId at idx 7; ultra 2 wins
// despite level 1, enhance 3 beats enhance 2 at level 9, and level 9 beats level 5. tieA and tieB
// match in every field, so the sort has to be stable.
TEST_F(ItemInfoListTest, OrdersByGradeIdUltraEnhanceLevelAndKeepsFullTiesInOwnedOrder) {
  auto low = Own(0, {.grade = 0, .idx = 1, .lv = 50});
  auto tieA = Own(0, {.grade = 2, .idx = 3, .lv = 5, .ultra = 1, .enhance = 2});
  auto highId = Own(0, {.grade = 2, .idx = 7});
  auto tieB = Own(0, {.grade = 2, .idx = 3, .lv = 5, .ultra = 1, .enhance = 2});
  auto ultra = Own(0, {.grade = 2, .idx = 3, .lv = 1, .ultra = 2});
  auto enhance = Own(0, {.grade = 2, .idx = 3, .lv = 1, .ultra = 1, .enhance = 3});
  auto level = Own(0, {.grade = 2, .idx = 3, .lv = 9, .ultra = 1, .enhance = 2});
  auto best = Own(0, {.grade = 4, .idx = 9});
  list->Init(0, false, nullptr);
  EXPECT_EQ(Listed(), (Items{best, ultra, enhance, level, tieA, tieB, highId, low}));
  EXPECT_EQ(data.GetItemTypeList(0), (Items{low, tieA, highId, tieB, ultra, enhance, level, best}))
      << "the owned list keeps its order";

  // The equipped item goes first; the rest keep the order.
  tieB->SetEq(preset, 1);
  list->Init(0, false, nullptr);
  EXPECT_EQ(Listed(), (Items{tieB, best, ultra, enhance, level, tieA, highId, low}));
}

// Slots 4 and 5 share the type 4 items, and the value given to SetEq tells them apart: 1 for the
// first, 2 for the second. Opening one slot leaves out what the other wears, while loose appears
// in both.
TEST_F(ItemInfoListTest, EachAccessorySlotHidesTheOtherSlotsAccessory) {
  auto inFour = Own(4, {.grade = 1});
  auto inFive = Own(4, {.grade = 2});
  auto loose = Own(4, {.grade = 0});
  inFour->SetEq(preset, 1);
  inFive->SetEq(preset, 2);
  LocalPrefsEx::setInt("ITEM_NEW_NOTI_4", 1);
  list->Init(4, false, nullptr);
  EXPECT_EQ(lobby.PrefInt("ITEM_NEW_NOTI_4", -1), 0) << "the list shows the new accessories";
  EXPECT_EQ(Listed(), (Items{inFour, loose}));
  EXPECT_FALSE(list->_isRing2);
  list->Init(5, false, nullptr);
  EXPECT_EQ(Listed(), (Items{inFive, loose}));
  EXPECT_TRUE(list->_isRing2);
  // Slot 5 is kept as type 4 with _isRing2 set, since type 4 is where the items are owned.
  EXPECT_EQ(list->_itemType, 4);

  // A refill for the enhance panels stays on the second accessory slot.
  list->RefreshUI(loose);
  EXPECT_EQ(Listed(), (Items{inFive, loose}));
  EXPECT_EQ(Selection(), loose);
}

// By grade the cells run a, b, c; once b is equipped they run b, a, c. Either way c is the last
// cell, which the last-cell rule picks.
TEST_F(ItemInfoListTest, SelectionRules) {
  auto a = Own(1, {.grade = 3});
  auto b = Own(1, {.grade = 2});
  auto c = Own(1, {.grade = 1});

  // Nothing equipped: the last cell, the comparison area closed.
  list->Init(1, false, nullptr);
  EXPECT_EQ(Selection(), c);
  EXPECT_FALSE(AreaOpen());
  EXPECT_TRUE(list->_selectCell->_goSelectIcon->activeSelf());

  // Equipped: it is selected and the area stays closed while the selection is the equipped item.
  b->SetEq(preset, 1);
  list->Init(1, false, nullptr);
  EXPECT_EQ(Selection(), b);
  EXPECT_FALSE(AreaOpen());
  EXPECT_EQ(list->_eqCell->GetItemData(), b);

  // For selling: the last cell, the area open beside the equipped one.
  list->Init(1, true, nullptr);
  EXPECT_EQ(Selection(), c);
  EXPECT_TRUE(AreaOpen());

  // The given item wins.
  list->Init(1, false, a);
  EXPECT_EQ(Selection(), a);

  // A tap moves the selection and opens the area beside another item.
  list->Init(1, false, nullptr);
  SlotItem* last = list->_slotItemList.back().get();
  last->_btnCell->onClick.Invoke();
  EXPECT_EQ(Selection(), c);
  EXPECT_TRUE(AreaOpen());
  EXPECT_TRUE(last->_goSelectIcon->activeSelf());
  EXPECT_FALSE(list->_slotItemList.front()->_goSelectIcon->activeSelf());
  // The front cell holds the equipped b, so there is nothing left to compare and the area closes.
  list->_slotItemList.front()->_btnCell->onClick.Invoke();
  EXPECT_FALSE(AreaOpen());
}

// The 0.2 second waits let the tween finish: 1072.546 high with the area open, 804.3 with it
// closed. The width is read beforehand because it must not change.
TEST_F(ItemInfoListTest, TheComparisonAreaTweensTheHeightAlone) {
  Own(2, {});
  list->Init(2, false, nullptr);
  engine::RectTransform* rect = list->gameObject()->rectTransform();
  const float width = rect->sizeDelta().x;
  list->SetActiveEqInfo(true);
  lobby.Seconds(0.2f);
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 1072.546f);
  EXPECT_FLOAT_EQ(rect->sizeDelta().x, width);
  list->SetActiveEqInfo(false);
  lobby.Seconds(0.2f);
  EXPECT_FLOAT_EQ(rect->sizeDelta().y, 804.3f);
  EXPECT_FALSE(AreaOpen());
}

// The price is lv x (250 x grade + 250), so grade 2 at level 4 brings 4 x 750 = 3000 gold. Grade
// 3, or a worn item even at grade 0, goes through the question first.
TEST_F(ItemInfoListTest, CheapUnequippedItemsSellAtOnceTheOthersAsk) {
  auto cheap = Own(3, {.grade = 2, .lv = 4});
  list->Init(3, false, nullptr);
  ASSERT_EQ(Selection(), cheap);
  const int itemSaves = Saves(MNData::kItemDataKey);
  const int userSaves = Saves(MNData::kUserDataKey);
  const int64_t gold = data.GetGold();
  lobby.menu()->coinFlights.clear();
  ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/btnSell"));
  EXPECT_EQ(data.GetGold(), gold + 4 * (250 * 2 + 250)) << "credited with the sale, not when the coins land";
  EXPECT_TRUE(data.GetItemTypeList(3).empty());
  EXPECT_EQ(Saves(MNData::kItemDataKey), itemSaves + 1);
  EXPECT_EQ(Saves(MNData::kUserDataKey), userSaves + 1);
  ASSERT_EQ(lobby.menu()->coinFlights.size(), 1u);
  const auto& flight = lobby.menu()->coinFlights[0];
  EXPECT_EQ(flight.coin, 0);
  EXPECT_EQ(flight.aniCnt, 0);
  const engine::Vector3 from = list->_btnSell->gameObject()->transform()->position();
  EXPECT_EQ(flight.pos.x, from.x);
  EXPECT_EQ(flight.pos.y, from.y);
  EXPECT_EQ(Count(lobby.sounds(), "kv_sfx_common_coin_get"), 1);

  // Grade 3, and an equipped grade 0, ask first; the question's confirm sells.
  auto dear = Own(3, {.grade = 3, .lv = 2});
  auto worn = Own(3, {.grade = 0, .lv = 1});
  worn->SetEq(preset, 1);
  // dear is sold first, while worn still leads the list because it is equipped, despite its lower
  // grade. In the second round only worn is left.
  for (const auto& [item, slotItems] : {std::pair{dear, Items{worn, dear}}, std::pair{worn, Items{worn}}}) {
    list->Init(3, false, item);
    ASSERT_EQ(Selection(), item);
    ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/btnSell"));
    EXPECT_EQ(Listed(), slotItems) << "nothing sold yet";
    lobby.Seconds(0.3f);
    ASSERT_TRUE(lobby.ui().IsShown("popupItem/itemInfoList/popupEqQuestion"));
    ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/popupEqQuestion/btnConfirm"));
    EXPECT_FALSE(lobby.ui().IsShown("popupItem/itemInfoList/popupEqQuestion"));
  }
  EXPECT_TRUE(data.GetItemTypeList(3).empty());
}

// Boxes 0 and 2 are on, so of the six items just g0 and g2 are sold. inOtherPreset and worn have
// checked grades but are equipped in some preset, g1's box is off, and grade 5 lies past the boxes
// for 0 to 4.
TEST_F(ItemInfoListTest, SellAllSkipsItemsAnyPresetEquipsAndGradesWithoutABox) {
  auto inOtherPreset = Own(2, {.grade = 0, .lv = 1});
  // The modulo keeps the index within 0 to 2 and different from the current one: preset 2 gives 0.
  inOtherPreset->SetEq((preset + 1) % 3, 1);
  auto worn = Own(2, {.grade = 2, .lv = 1});
  worn->SetEq(preset, 1);
  auto g0 = Own(2, {.grade = 0, .lv = 2});
  auto g1 = Own(2, {.grade = 1, .lv = 3});
  auto g2 = Own(2, {.grade = 2, .lv = 4});
  auto g5 = Own(2, {.grade = 5, .idx = 5, .lv = 1});
  LocalPrefsEx::setInt("EQ_ALL_SELL_CHECK_BOX0", 1);
  LocalPrefsEx::setInt("EQ_ALL_SELL_CHECK_BOX2", 1);
  list->Init(2, false, nullptr);
  ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/btnOpenAllSell"));
  lobby.Seconds(0.3f);
  ASSERT_TRUE(lobby.ui().IsShown("popupItem/itemInfoList/popupEqAllSell"));

  const int itemSaves = Saves(MNData::kItemDataKey);
  const int userSaves = Saves(MNData::kUserDataKey);
  const int64_t gold = data.GetGold();
  lobby.menu()->coinFlights.clear();
  ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/popupEqAllSell/btnAllSell"));
  EXPECT_EQ(data.GetItemTypeList(2), (Items{inOtherPreset, worn, g1, g5}));
  EXPECT_EQ(data.GetGold(), gold + 2 * 250 + 4 * 750) << "the summed price, credited once";
  // One coin flight for each sold item, while the saves and the sound below happen once for the
  // batch.
  EXPECT_EQ(lobby.menu()->coinFlights.size(), 2u);
  EXPECT_EQ(Saves(MNData::kItemDataKey), itemSaves + 1);
  EXPECT_EQ(Saves(MNData::kUserDataKey), userSaves + 1);
  EXPECT_EQ(Count(lobby.sounds(), "kv_sfx_common_coin_get"), 1);
  EXPECT_EQ(Selection(), Listed().back()) << "refilled for selling";
  lobby.Seconds(0.3f);
  EXPECT_FALSE(lobby.ui().IsShown("popupItem/itemInfoList/popupEqAllSell"));

  // Nothing left to sell: still one sound; no box set: nothing at all and the options stay.
  list->AllSell();
  // Boxes 0 and 2 are still on but no remaining item qualifies, yet the sound count goes from 1 to
  // 2.
  EXPECT_EQ(Count(lobby.sounds(), "kv_sfx_common_coin_get"), 2);
  for (int32_t grade = 0; grade < 5; ++grade) LocalPrefsEx::setInt(PopupEqAllSell::CheckBoxKey(grade), 0);
  // The options closed after the sale, so they are shown again to tell whether AllSell leaves them
  // open when no box is set.
  list->_popupEqAllSell->gameObject()->SetActive(true);
  list->AllSell();
  EXPECT_EQ(Count(lobby.sounds(), "kv_sfx_common_coin_get"), 2);
  EXPECT_TRUE(list->_popupEqAllSell->gameObject()->activeSelf());
}

// Owned scrolls are compared with the cost: 14 against 15 is red, while 15 against 15 is enough
// and is not.
TEST_F(ItemInfoListTest, TheEnhanceLabelTurnsRedOneScrollShort) {
  Own(0, {.grade = 1, .enhance = 2});  // needs 5 x 2 + 5 = 15 scrolls
  for (const auto& [scrolls, red] : {std::pair{14, true}, std::pair{15, false}}) {
    // Spending the whole stock first makes the count exactly 14 or 15, whatever the player started
    // with.
    data.UseEnhanceScroll(data.GetEnhanceScroll());
    data.AddEnhanceScroll(scrolls);
    list->Init(0, false, nullptr);
    EXPECT_EQ(list->_txtEnhanceBtn->color() == engine::Color::red(), red) << scrolls;
  }
}

// Both accessories belong to the first slot of one preset, so equipping fresh must also clear
// old's mark, or the slot would have two items. The screen's own slot list has to follow the
// marks.
TEST_F(ItemInfoListTest, EquipAndUnequipMoveTheMarksAndRebuildTheScreen) {
  auto old = Own(4, {.grade = 1});
  auto fresh = Own(4, {.grade = 0});
  old->SetEq(preset, 1);
  list->Init(4, false, fresh);
  ASSERT_EQ(Selection(), fresh);
  const int itemSaves = Saves(MNData::kItemDataKey);
  ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/btnEq"));
  EXPECT_EQ(old->GetEqIdx(preset), 0);
  EXPECT_EQ(fresh->GetEqIdx(preset), 1);
  EXPECT_EQ(Selection(), fresh) << "the new equipped item is selected";
  EXPECT_GT(Saves(MNData::kItemDataKey), itemSaves);
  ASSERT_EQ(screen->_eqSlotList.size(), 1u);
  EXPECT_EQ(screen->_eqSlotList[0]->GetItemData(), fresh);
  EXPECT_EQ(Count(lobby.sounds(), "gemMerge"), 1);

  ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/btnUnEq"));
  EXPECT_EQ(fresh->GetEqIdx(preset), 0);
  EXPECT_TRUE(screen->_eqSlotList.empty());
  EXPECT_EQ(Count(lobby.sounds(), "gemMerge"), 2);
}

// Opening for selling selects the last cell, here set, with the area open beside worn. The enhance
// tap must then close the area and pass on the selected item.
TEST_F(ItemInfoListTest, EnhanceUltraAndSetButtonsOpenTheirPanelsForTheItem) {
  auto set = Own(1, {.grade = 5, .idx = 5});
  auto worn = Own(1, {.grade = 2, .idx = 6});
  worn->SetEq(preset, 1);
  list->Init(1, true, nullptr);
  ASSERT_EQ(Selection(), set);
  ASSERT_TRUE(AreaOpen());
  ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/btnEnhance"));
  EXPECT_EQ(list->_popupUpgrade->_itemData, set);
  EXPECT_FALSE(AreaOpen());
  // The enhance panel lies over the list: close it before the next tap.
  ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/popupUpgrade/btnClose"));
  lobby.Seconds(0.3f);
  ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/btnUltraEnhance"));
  EXPECT_EQ(list->_popupUltraEnhance->_itemData, set);

  // The menu's collection serves when the list's field is unset: it opens at the shown item's set.
  PopupSetItemCollection* collection = PopupSetItemCollection::instance.get();
  ASSERT_NE(collection, nullptr);
  ASSERT_FALSE(list->_popupSetItemColl);
  EXPECT_TRUE(list->_goViewSetItem[0]->activeSelf());
  EXPECT_FALSE(list->_goNotSetItem[0]->activeSelf());
  // Lists the skill indexes with an open description. Comparing with a single value also proves
  // that the set opened before has closed.
  auto openSets = [&] {
    std::vector<int32_t> open;
    for (const auto& cell : collection->_cellList) {
      if (cell->_isOpenDesc) open.push_back(cell->_skillIdx);
    }
    return open;
  };
  // Index 0 is the selected item, idx 5 here, and index 1 the equipped one, idx 6.
  list->OnClickSetItemCollection(0);
  EXPECT_EQ(openSets(), std::vector<int32_t>{kelvaris::Util::GetSetItemSkillIndex(5)});
  list->OnClickSetItemCollection(1);
  EXPECT_EQ(openSets(), std::vector<int32_t>{kelvaris::Util::GetSetItemSkillIndex(6)});
  EXPECT_TRUE(collection->gameObject()->activeSelf());
}

TEST_F(ItemInfoListTest, AnInGameDropRefillsOnlyTheOpenListOfItsTypeKeepingTheSelection) {
  auto a = Own(3, {.grade = 2});
  Own(3, {.grade = 1});
  list->Init(3, false, a);
  auto dropped = Own(3, {.grade = 0});
  // The dropped item is already owned as type 3, but this call names type 2, so the list keeps its
  // two cells.
  list->RefreshInGameDrop(2);
  EXPECT_EQ(Listed().size(), 2u);
  list->RefreshInGameDrop(3);
  EXPECT_EQ(Listed().size(), 3u);
  EXPECT_EQ(Selection(), a);

  // Closing the list raises the refresh: the screen rebuilds.
  int raised = 0;
  list->OnCallBackRefreshEqSlot.Add([&] { ++raised; });
  list->gameObject()->SetActive(false);
  EXPECT_EQ(raised, 1);
  Own(3, {.grade = 0});
  list->RefreshInGameDrop(3);
  EXPECT_FALSE(list->gameObject()->activeSelf());
  // Four items are owned by now, but the three cells from the last refill remain.
  EXPECT_EQ(Listed().size(), 3u) << "a closed list is not refilled";
  (void)dropped;
}

// Box 3 has no key and shows as off. The first tap stores 1 and the second stores 0; the -1
// default would reveal a key that was removed instead.
TEST_F(ItemInfoListTest, ABoxWithoutAKeyShowsNoMarkAndFlipsOnEachTap) {
  PopupEqAllSell* options = list->_popupEqAllSell.get();
  LocalPrefsEx::setInt(PopupEqAllSell::CheckBoxKey(1), 1);
  list->Init(0, false, nullptr);
  ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/btnOpenAllSell"));
  lobby.Seconds(0.3f);
  EXPECT_FALSE(options->_goCheckList[3]->activeSelf());
  EXPECT_TRUE(options->_goCheckList[1]->activeSelf());
  ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/popupEqAllSell/btnCheckBoxList/3/btnCheckBox"));
  EXPECT_EQ(lobby.PrefInt(PopupEqAllSell::CheckBoxKey(3), -1), 1);
  EXPECT_TRUE(options->_goCheckList[3]->activeSelf());
  ASSERT_TRUE(lobby.ui().Click("popupItem/itemInfoList/popupEqAllSell/btnCheckBoxList/3/btnCheckBox"));
  EXPECT_EQ(lobby.PrefInt(PopupEqAllSell::CheckBoxKey(3), -1), 0);
  EXPECT_FALSE(options->_goCheckList[3]->activeSelf());
}

}  // namespace
