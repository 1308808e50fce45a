// The item screens' rebuilds in steady state: once the pool holds the cells, a rebuild takes its cells
// back from the pool and allocates nothing of its own; the menu's frame step allocates nothing either.
// (This file is the one place of the screens' test program that counts allocations.)
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/ui/Text.h"
#include "screens/CvsInven.h"
#include "screens/ItemInfoList.h"
#include "screens/PopupHalloweenEvent.h"
#include "screens/PopupItem.h"
#include "screens/SlotItem.h"
#include "testing/ItemStorage.h"
#include "testing/LobbyTest.h"
#include "testing/engine/AllocCounter.h"
#include "ui_kit/UIFade.h"

namespace {

using kelvaris::testing::AllocationCount;

class ScreenAllocationTest : public kelvaris::testing::LobbyTest {
 protected:
  ScreenAllocationTest() {
    for (int32_t type = 0; type < 5; ++type) data.GetItemTypeList(type).clear();
  }

  void Own(int32_t type, int32_t lv) {
    auto item = std::make_shared<SSItemData>();
    item->type = type;
    item->lv = lv;
    data.GetItemTypeList(type).push_back(item);
  }
};

TEST_F(ScreenAllocationTest, TheEquipmentScreenRebuildsItsSixSlotsAllocatingOnlyForItsStatTexts) {
  if (!kelvaris::testing::kAllocationCountingEnabled) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
  PopupItem* screen = lobby.menu()->_popupItem.get();
  ASSERT_NE(screen, nullptr);
  for (int32_t type = 0; type < 5; ++type) Own(type, 3 + type);
  Own(4, 1);
  screen->gameObject()->SetActive(true);
  lobby.Frames(1);
  screen->OnClickAutoEq();
  ASSERT_EQ(screen->_eqSlotList.size(), 6u);
  screen->RefreshSlot();
  lobby.Frames(1);
  const std::vector<engine::Ref<SlotItem>> cells = screen->_eqSlotList;

  long before = AllocationCount().load();
  screen->RefreshSlot();
  const long rebuild = AllocationCount().load() - before;
  EXPECT_EQ(screen->_eqSlotList, cells) << "the same six cells come back from the pool";
  // The hero's stat texts go through the shared number and text formatters, which build their strings;
  // everything else of the rebuild (cells, marks, dots, set lines) allocates nothing.
  before = AllocationCount().load();
  screen->RefreshStatsText();
  const long statTexts = AllocationCount().load() - before;
  EXPECT_EQ(rebuild, statTexts);
  EXPECT_LE(statTexts, 3);
}

TEST_F(ScreenAllocationTest, TheMenuFrameStepBetweenSecondsAllocatesNothing) {
  if (!kelvaris::testing::kAllocationCountingEnabled) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
  CvsInven* menu = lobby.menu();
  ASSERT_NE(menu, nullptr);
  for (int32_t idx = 0; idx < CvsInven::kPackCount; ++idx) menu->OpenPack(idx);
  lobby.Frames(2);
  menu->_timeTick = 0.0f;
  const long before = AllocationCount().load();
  for (int32_t i = 0; i < 15; ++i) menu->CheckPackTimer();
  menu->RefreshNoti();
  EXPECT_EQ(AllocationCount().load() - before, 0);
}

TEST_F(ScreenAllocationTest, TheEventShopsTimeLineWithinOneSecondAllocatesNothing) {
  if (!kelvaris::testing::kAllocationCountingEnabled) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
  lobby.Frames(3);
  lobby.menu()->OpenHalloweenPopup();
  lobby.Frames(2);
  auto* shop = lobby.menu()->_goEvent1->GetComponent<PopupHalloweenEvent>();
  ASSERT_NE(shop, nullptr);
  const std::string shown = shop->remainedTimeText->text();
  const long before = AllocationCount().load();
  for (int32_t i = 0; i < 50; ++i) shop->UpdateReamainedTimeText();
  EXPECT_EQ(AllocationCount().load() - before, 0);
  EXPECT_EQ(shop->remainedTimeText->text(), shown);
}

// The item record's save at the end of a fill is the save benchmarks' business: here it only counts.
class ItemListAllocationTest : public kelvaris::testing::LobbyTest {
 protected:
  ItemListAllocationTest()
      : LobbyTest({.makeData = kelvaris::testing::CountedItemSaves::Make}) {
    screen = lobby.menu()->_popupItem.get();
    list = screen->_itemInfoList.get();
    screen->gameObject()->SetActive(true);
    lobby.Frames(1);
  }

  // The allocations of a refill once the pool and the ordering have grown to n.
  long FillAllocations(int32_t n) {
    kelvaris::testing::OwnMixedItems(data, 0, n);
    list->Init(0, false, nullptr);
    list->Init(0, false, nullptr);
    const long before = AllocationCount().load();
    list->Init(0, false, nullptr);
    return AllocationCount().load() - before;
  }

  PopupItem* screen = nullptr;
  ItemInfoList* list = nullptr;
};

TEST_F(ItemListAllocationTest, ARefillAllocatesNothingPerListedItem) {
  if (!kelvaris::testing::kAllocationCountingEnabled) GTEST_SKIP() << "allocation counting is off in sanitizer builds";
  ASSERT_NE(dynamic_cast<kelvaris::testing::CountedItemSaves*>(&data), nullptr);
  const long full = FillAllocations(250);
  ASSERT_EQ(list->_slotItemList.size(), 250u);
  // The same pooled cells for a shorter list: what remains is the two stat areas' texts, whatever the count.
  EXPECT_EQ(FillAllocations(40), full);
  EXPECT_EQ(FillAllocations(250), full);
  EXPECT_GT(static_cast<kelvaris::testing::CountedItemSaves&>(data).itemSaves, 0);
}

}  // namespace
