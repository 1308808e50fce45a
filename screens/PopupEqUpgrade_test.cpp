/*
 * Checks the enhance panel through the item list's own buttons, with real items and scroll counts.
 * Each test gives the player items and scrolls, opens the panel on one of them and taps by node
 * path; results are read from the live item, the labels and the records stored on the device.
 * Expected costs follow 5g + 5 for the step from grade g, and refunds the sum of those steps.
 */
#include "screens/PopupEqUpgrade.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "data/player/NewUserData.h"
#include "data/player/UserItemData.h"
#include "engine/ui/Text.h"
#include "screens/SlotItem.h"
#include "testing/ItemScreenTest.h"

namespace {

// Prefix of the button paths; Tap adds the button's name to it.
constexpr std::string_view kPanel = "popupItem/itemInfoList/popupUpgrade/";

class PopupEqUpgradeTest : public kelvaris::testing::ItemScreenTest {
 protected:
  // The panel opened from the list's enhance button on the item, its fade finished.
  PopupEqUpgrade* Open(const std::shared_ptr<SSItemData>& item) {
    OpenPanel(item, "btnEnhance", "popupUpgrade");
    return list->_popupUpgrade.get();
  }
  // Returns the result of the click, so a test can assert that the tap landed before it checks the
  // effects.
  bool Tap(std::string_view button) { return lobby.ui().Click(std::string(kPanel) + std::string(button)); }
};

TEST_F(PopupEqUpgradeTest, CostLabelAndCapByGrade) {
  struct Case {
    int32_t grade;
    int32_t scrolls;
    std::string label;
    bool offered;
  };
  // Covers one scroll short and exactly enough, then the last grade with an offer (99) and the cap
  // (100). At the cap the label still shows the next cost, 505, though the button is hidden.
  const Case cases[] = {
      {0, 4, "local_352\n<color=red>4</color>/5", true},
      {0, 5, "local_352\n5/5", true},
      {9, 49, "local_352\n<color=red>49</color>/50", true},
      {99, 500, "local_352\n500/500", true},
      {100, 0, "local_352\n<color=red>0</color>/505", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grade);
    // Drops the item of the previous case, so each round owns just one.
    data.GetItemTypeList(0).clear();
    auto item = Own({.enhance = c.grade});
    SetScrolls(c.scrolls);
    PopupEqUpgrade* panel = Open(item);
    EXPECT_EQ(panel->_itemData, item) << "the owned item itself";
    EXPECT_EQ(panel->_txtEnhanceBtn->text(), c.label);
    EXPECT_EQ(panel->_goUpgradeBtn->activeSelf(), c.offered);
    EXPECT_EQ(panel->_goAfterRoot->activeSelf(), c.offered);
    EXPECT_EQ(panel->_goMaxUpgrade->activeSelf(), !c.offered);
    // At the cap no after copy is drawn, so there is nothing to compare.
    if (c.offered) {
      const auto& after = panel->_infoCellAfter->GetItemData();
      ASSERT_NE(after, item);
      EXPECT_EQ(after->enhanceGrade, c.grade + 1);
      EXPECT_GT(after->damage + after->maxHp, item->damage + item->maxHp) << "the after copy's stats are recomputed";
      EXPECT_EQ(item->enhanceGrade, c.grade) << "drawing the after copy leaves the item alone";
    }
    // The closed form of the refund: grade 9 gives 5 * 9 * 10 / 2 = 225.
    EXPECT_EQ(panel->_txtOutBtn->text(), "local_353\n+" + std::to_string(5 * c.grade * (c.grade + 1) / 2));
    ASSERT_TRUE(Tap("btnClose"));
    // The closing fade must end before the next case opens the panel again.
    lobby.Seconds(0.3f);
  }
}

TEST_F(PopupEqUpgradeTest, EnhanceSpendsExactlyTheCostAndSavesBothRecords) {
  auto item = Own({.enhance = 9});
  const int32_t damage = item->damage;
  SetScrolls(49);
  Open(item);
  ASSERT_TRUE(Tap("goUpgradeBtn"));
  EXPECT_EQ(item->enhanceGrade, 9) << "one scroll short: nothing";
  EXPECT_EQ(data.GetEnhanceScroll(), 49);

  SetScrolls(50);
  ASSERT_TRUE(Tap("goUpgradeBtn"));
  EXPECT_EQ(item->enhanceGrade, 10);
  EXPECT_EQ(data.GetEnhanceScroll(), 0);
  EXPECT_GT(item->damage, damage);
  // The redraw already shows the cost of the next step, 5 * 10 + 5 = 55, against the empty purse.
  EXPECT_EQ(list->_popupUpgrade->_txtEnhanceBtn->text(), "local_352\n<color=red>0</color>/55");

  // Both records are on the device in this frame: the spend and the grade go together.
  auto user = Device<NewUserData>(MNData::kUserDataKey);
  auto items = Device<UserItemData>(MNData::kItemDataKey);
  ASSERT_TRUE(user && items);
  EXPECT_EQ(user->enhanceScroll, 0);
  ASSERT_EQ(items->_itemType0.size(), 1u);
  EXPECT_EQ(items->_itemType0[0]._enhanceGrade, 10);
}

TEST_F(PopupEqUpgradeTest, ScrollOutGivesBackEverySpentScrollUnasked) {
  auto fresh = Own({.enhance = 0});
  SetScrolls(3);
  Open(fresh);
  ASSERT_TRUE(Tap("btnScrollOut"));
  EXPECT_EQ(data.GetEnhanceScroll(), 3) << "nothing at grade 0";

  // Empties the list so that the grade 10 item becomes entry 0, the one read from the device
  // below.
  data.GetItemTypeList(0).clear();
  auto item = Own({.enhance = 10});
  // A second item at grade 0 supplies the damage the reset item must come back to.
  const int32_t base = Own({.enhance = 0})->damage;
  Open(item);
  ASSERT_TRUE(Tap("btnScrollOut"));
  // The 3 scrolls left from the first half plus 5 + 10 + ... + 50 = 275.
  EXPECT_EQ(data.GetEnhanceScroll(), 3 + 275);
  EXPECT_EQ(item->enhanceGrade, 0);
  EXPECT_EQ(item->damage, base);
  EXPECT_EQ(list->_popupUpgrade->_txtOutBtn->text(), "local_353\n+0");
  EXPECT_EQ(Device<NewUserData>(MNData::kUserDataKey)->enhanceScroll, 278);
  EXPECT_EQ(Device<UserItemData>(MNData::kItemDataKey)->_itemType0[0]._enhanceGrade, 0);
}

TEST_F(PopupEqUpgradeTest, CloseRefillsTheListWithTheItemSelected) {
  // A second item gives the list another cell it could have selected instead.
  auto other = Own({.grade = 4});
  auto item = Own({.grade = 1});
  SetScrolls(5);
  PopupEqUpgrade* panel = Open(item);
  ASSERT_TRUE(Tap("goUpgradeBtn"));
  ASSERT_TRUE(Tap("btnClose"));
  lobby.Seconds(0.3f);
  EXPECT_FALSE(panel->gameObject()->activeSelf());
  ASSERT_TRUE(list->_selectCell);
  // Compares pointers: the selected cell must hold the very item that was enhanced.
  EXPECT_EQ(list->_selectCell->GetItemData(), item);
  EXPECT_EQ(list->_infoCell->GetItemData(), item);
  EXPECT_NE(other, item);
}

}  // namespace
