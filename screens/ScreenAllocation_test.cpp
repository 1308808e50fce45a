// The item screens' rebuilds in steady state: once the pool holds the cells, a rebuild takes its cells
// back from the pool and allocates nothing of its own. (This file is the one place of the screens' test program that
// counts allocations.)
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "screens/CvsInven.h"
#include "screens/PopupItem.h"
#include "screens/SlotItem.h"
#include "testing/LobbyTest.h"
#include "testing/engine/AllocCounter.h"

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

}  // namespace
