/*
 * Checks that a draw is stored and saved within the call and that the reveal afterwards only shows
 * it. The fixture counts items in the live data and in the saved record, and counts item writes in
 * the store's log; the tests compare these with the counts taken before the draw. Lobby time is
 * stepped by frames or seconds, and scripted random integers fix the grades where a test depends
 * on them.
 */
#include "screens/PopupGetItem.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/player/UserItemData.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "engine/store/MemoryStore.h"
#include "screens/RewardPopupsBuild.h"
#include "screens/SlotItem.h"
#include "testing/LobbyTest.h"
#include "ui_kit/UIFade.h"

namespace {

class PopupGetItemTest : public kelvaris::testing::LobbyTest {
 protected:
  PopupGetItemTest() : popups(engine::SceneObject::Find("LobbyPopups")) {
    // The lobby may start with items and writes of its own, so the tests compare against these
    // counts rather than zero.
    base = Owned();
    savesBefore = ItemSaves();
  }

  size_t Owned() const {
    size_t n = 0;
    // Types 0 to 4 are the five lists that Saved adds up, so the two totals can be compared.
    for (int32_t type = 0; type < 5; ++type) n += data.GetItemTypeList(type).size();
    return n;
  }
  // Items in the record as last stored on the device.
  size_t Saved() const {
    const UserItemData& saved = *data.oriUserItemData;
    return saved._itemType0.size() + saved._itemType1.size() + saved._itemType2.size() + saved._itemType3.size() +
           saved._itemType4.size();
  }
  int ItemSaves() {
    int n = 0;
    for (const auto& write : lobby.game().secure()->writes()) {
      // Matches by prefix, so a key that continues after the item key counts too; writes of other
      // kinds do not.
      if (write.kind == engine::StoreWrite::Kind::Set && write.key.starts_with(MNData::kItemDataKey)) ++n;
    }
    return n;
  }
  // Counts the cells of the multi-item grid; the single draw's own cell is not among them.
  int CellsShown() const {
    int n = 0;
    for (const auto& cell : popup->_cells) n += cell->gameObject()->activeSelf() ? 1 : 0;
    return n;
  }
  int Sounds(const std::string& clip) const {
    int n = 0;
    for (const auto& s : lobby.sounds()) n += s == clip ? 1 : 0;
    return n;
  }

  PopupGetItem* popup = PopupGetItem::Instance.get();
  kelvaris::testing::UiDriver popups;
  size_t base = 0;
  int savesBefore = 0;
};

TEST_F(PopupGetItemTest, ElevenDrawIsStoredAndSavedAtTheCallThenRevealedATenthApart) {
  ASSERT_NE(popup, nullptr);
  ASSERT_EQ(popup->_cells.size(), static_cast<size_t>(kelvaris::screens::kDrawResultCells));
  popup->CreateRandomItem(11, true);
  EXPECT_EQ(Owned(), base + 11);
  EXPECT_EQ(Saved(), base + 11);
  EXPECT_EQ(ItemSaves() - savesBefore, 1);
  EXPECT_TRUE(popup->_goMulti->activeSelf());
  EXPECT_FALSE(popup->_goOne->activeSelf());
  // Cell 0 is due at 0 s but sits on the timeline, so it is still hidden until a frame runs.
  EXPECT_EQ(CellsShown(), 0);

  // After f frames the draw is f × 0.05 s old: cell i shows at i × 0.1 s, the close button at 1.75 s.
  for (int f = 1; f <= 40; ++f) {
    lobby.Frames(1);
    const float elapsed = static_cast<float>(f) * 0.05f;
    // Integer division adds a cell every second frame: f = 1 gives 1, f = 2 gives 2 and f = 20
    // gives 11, where min holds it.
    EXPECT_EQ(CellsShown(), std::min(11, f / 2 + 1)) << "at " << elapsed << " s";
    // Frame 35 is 35 × 0.05 = 1.75 s.
    EXPECT_EQ(popup->_goClose->activeSelf(), f >= 35) << "at " << elapsed << " s";
  }
  EXPECT_EQ(Sounds("gemMerge"), 11);
  EXPECT_EQ(ItemSaves() - savesBefore, 1);
  EXPECT_EQ(Owned(), base + 11);

  ASSERT_TRUE(popups.Click("PopupGetItem/goClose"));
  // Leaves time for the fade-out, after which the panel is inactive.
  lobby.Seconds(0.5f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
}

TEST_F(PopupGetItemTest, ClosingDuringTheRevealKeepsEveryItem) {
  popup->CreateRandomItem(11, true);
  lobby.Seconds(0.3f);
  // Starts the fade-out directly, partway through the reveal and before the close button is due.
  popup->GetComponent<UIFade>()->SetActiveFx(false);
  EXPECT_EQ(Saved(), base + 11);
  // Runs past the time of every reveal and of the close button: none of them may reopen the panel,
  // add an item or save again.
  lobby.Seconds(2.0f);
  EXPECT_FALSE(popup->gameObject()->activeSelf());
  EXPECT_EQ(Owned(), base + 11);
  EXPECT_EQ(ItemSaves() - savesBefore, 1);
}

TEST_F(PopupGetItemTest, SingleDrawIsSavedBeforeItShows) {
  popup->CreateRandomItem(1, false);
  EXPECT_TRUE(popup->_goOne->activeSelf());
  EXPECT_FALSE(popup->_goMulti->activeSelf());
  // No frame has run since the call, so this proves that a single draw shows at once instead of
  // waiting on the timeline.
  ASSERT_TRUE(popup->_cell->gameObject()->activeSelf());
  const std::shared_ptr<SSItemData>& item = popup->_cell->GetItemData();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->lv, PopupGetItem::kDrawLevel);
  EXPECT_EQ(ItemSaves() - savesBefore, 1);
  EXPECT_EQ(Saved(), base + 1);
  // Showing clears the new mark; the stored record still has it, so it was stored first.
  EXPECT_EQ(item->isNew, 0);
  const UserItemData& saved = *data.oriUserItemData;
  const std::vector<ItemData>* lists[] = {&saved._itemType0, &saved._itemType1, &saved._itemType2,
                                          &saved._itemType3, &saved._itemType4};
  // A new item goes to the end of its type's list, so back() is the saved form of the item just
  // drawn.
  EXPECT_EQ(lists[item->type]->back()._newItemNoti, 1);
  EXPECT_EQ(Sounds("gemMerge"), 1);
  EXPECT_FALSE(popup->_goClose->activeSelf());
  // Just past the 1.75 s at which the close button is due.
  lobby.Seconds(1.8f);
  EXPECT_TRUE(popup->_goClose->activeSelf());
}

TEST_F(PopupGetItemTest, GradesAboveThreeGlow) {
  // Sample weights 7000 / 2500 / 450 / 50 for grades 2..5: tickets 7500, 9600 and 9990 draw 3, 4 and 5;
  // each draw then takes its item id.
  lobby.random().ScriptInts({7500, 0, 9600, 1, 9990, 2});
  popup->CreateRandomItem(3, true);
  // A cell gets its item only when revealed, and the third is due at 0.2 s, so reading it earlier
  // would miss it.
  lobby.Seconds(0.3f);
  std::vector<int32_t> grades;
  std::vector<bool> glows;
  for (int i = 0; i < 3; ++i) {
    grades.push_back(popup->_cells[static_cast<size_t>(i)]->GetItemData()->grade);
    glows.push_back(popup->_cells[static_cast<size_t>(i)]->_goFx->activeSelf());
  }
  EXPECT_EQ(grades, (std::vector<int32_t>{3, 4, 5}));
  EXPECT_EQ(glows, (std::vector<bool>{false, true, true}));

  // Grade 4 again, now through the single-item cell, which takes the same glow rule.
  lobby.random().ScriptInts({9600, 3});
  popup->CreateRandomItem(1, false);
  EXPECT_EQ(popup->_cell->GetItemData()->grade, 4);
  EXPECT_TRUE(popup->_cell->_goFx->activeSelf());
}

TEST_F(PopupGetItemTest, DrawLargerThanTheGridStoresEveryItem) {
  popup->CreateRandomItem(12, false);
  EXPECT_EQ(Owned(), base + 12);
  EXPECT_EQ(Saved(), base + 12);
  EXPECT_TRUE(log.Contains("12 items drawn for 11 cells"));
  lobby.Seconds(2.0f);
  EXPECT_EQ(CellsShown(), 11);

  log.Clear();
  // The log was cleared first, so the message found below must come from this empty draw.
  popup->CreateRandomItem(0, false);
  EXPECT_EQ(Owned(), base + 12);
  EXPECT_TRUE(log.Contains("a draw of 0 items"));
}

TEST_F(PopupGetItemTest, NewDrawEndsTheEarlierReveals) {
  popup->CreateRandomItem(11, false);
  // Stops mid-reveal, with some of the eleven cells shown and the rest pending.
  lobby.Seconds(0.2f);
  popup->CreateRandomItem(2, false);
  EXPECT_EQ(CellsShown(), 0);
  lobby.Seconds(2.0f);
  // Had the first draw's reveals survived, they would have filled more than these two cells. Its
  // items stay: 11 + 2 = 13 owned, with one save for each draw.
  EXPECT_EQ(CellsShown(), 2);
  EXPECT_EQ(Owned(), base + 13);
  EXPECT_EQ(ItemSaves() - savesBefore, 2);
}

}  // namespace
