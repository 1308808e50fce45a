/*
 * Opens the ultra-enhance panel from the item list and checks chance text, material choice, toasts
 * and saved data. The fixture sets a cap of 5 and a limit of 3 materials, and swaps in a text
 * source that gives the chance line a readable template. Rolls are scripted before an attempt, so
 * its outcome is fixed. Materials and Chosen read the panel's live cell lists, which are rebuilt
 * on each opening and after each attempt that consumes copies.
 */
#include "screens/PopupUltraEnhance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/UserItemData.h"
#include "engine/random/Random.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/TextRowSource.h"
#include "online/ConfigRecords.h"
#include "screens/SlotItem.h"
#include "testing/ItemScreenTest.h"

namespace {

using Items = std::vector<std::shared_ptr<SSItemData>>;

// The chance text with its number: every other text is the fixture's own echo.
class ChanceRows : public TextRowSource {
 public:
  explicit ChanceRows(const TextRowSource* echo) : echo_(echo) {}
  std::optional<std::string_view> GetLanguageText(std::string_view name) const override {
    return echo_->GetLanguageText(name);
  }
  std::optional<std::string_view> GetLanguageText(int id) const override {
    // Other texts come back as their own id, such as 800297, which has no place for a number; this
    // one needs {0} so the formatted chance can be read.
    if (id == 800294) return "chance {0}%";
    return echo_->GetLanguageText(id);
  }

 private:
  const TextRowSource* echo_;
};

class PopupUltraEnhanceTest : public kelvaris::testing::ItemScreenTest {
 protected:
  // The current source is remembered before it is replaced, because rows forwards to it and the
  // destructor puts it back.
  PopupUltraEnhanceTest() : echo(TextRowSource::Current()), rows(echo) {
    TextRowSource::SetCurrent(&rows);
    Settings("5", "3");
  }
  // rows dies with the fixture, so the global source must not keep pointing at it.
  ~PopupUltraEnhanceTest() override { TextRowSource::SetCurrent(echo); }

  void Settings(const char* max, const char* count) {
    std::vector<ConfigData> settings;
    for (auto [key, value] : {std::pair{"ultra_enhance_max", max}, std::pair{"ultra_enhance_material_count", count}}) {
      // An empty value leaves the row out, which is how a test gets a missing setting.
      if (!*value) continue;
      ConfigData row;
      row.key = key;
      row.value = value;
      settings.push_back(row);
    }
    data.SetConfig(settings);
  }

  // The panel opened from the list's ultra button on the item, its fade finished.
  PopupUltraEnhance* Open(const std::shared_ptr<SSItemData>& item) {
    OpenPanel(item, "btnUltraEnhance", "popupUltraEnhance");
    // Fetched anew at each opening; the helpers below read through this pointer and need Open to
    // have run.
    panel = list->_popupUltraEnhance.get();
    return panel;
  }
  Items Materials() const {
    Items items;
    for (const auto& cell : panel->_cells) items.push_back(cell->GetItemData());
    return items;
  }
  Items Chosen() const {
    Items items;
    for (const auto& cell : panel->_selectCell) items.push_back(cell->GetItemData());
    return items;
  }
  // The index is a position among the cells shown now; after a rebuild the same number can mean
  // another item.
  void Choose(size_t i) { panel->_cells[i]->OnClickButton(); }
  bool Attempt() { return lobby.ui().Click("popupItem/itemInfoList/popupUltraEnhance/btnEnhance"); }
  std::vector<std::string> Toasts() const {
    std::vector<std::string> texts;
    for (const auto& toast : lobby.toasts()) {
      // The duration is checked here, so the tests themselves compare only texts.
      EXPECT_EQ(toast.duration, Duration::NORMAL);
      texts.push_back(toast.text);
    }
    return texts;
  }
  bool Grey() const { return panel->_imhEnhanceBtn->isGrey(); }
  bool Owned(const std::shared_ptr<SSItemData>& item) const {
    const auto& owned = data.GetItemTypeList(item->type);
    // Compares pointers, so an equal copy does not count as the same item.
    return std::find(owned.begin(), owned.end(), item) != owned.end();
  }

  const TextRowSource* echo;
  ChanceRows rows;
  PopupUltraEnhance* panel = nullptr;
};

TEST_F(PopupUltraEnhanceTest, ChanceFallsByHalfAPercentPerGrade) {
  // 100 - 0.5 * 1 gives 99.5; whole results are written without a decimal part.
  const std::pair<int32_t, const char*> cases[] = {{0, "chance 100%"}, {1, "chance 99.5%"}, {2, "chance 99%"}};
  for (auto [grade, text] : cases) {
    auto item = Own({.ultra = grade});
    Open(item);
    EXPECT_EQ(panel->probabilityText->text(), text);
    EXPECT_EQ(panel->_infoCellAfter->GetItemData()->ultraEnhanceGrade, grade + 1);
  }
  EXPECT_DOUBLE_EQ(PopupUltraEnhance::Chance(200), 0.0);

  // Grade 5 equals the fixture's cap, so the maxed text replaces the chance.
  auto top = Own({.ultra = 5});
  Open(top);
  EXPECT_EQ(panel->probabilityText->text(), "800297");
  EXPECT_TRUE(panel->_goAfterRoot->activeSelf());
  EXPECT_EQ(panel->_infoCellAfter->GetItemData(), nullptr);
  EXPECT_EQ(panel->_txtStatsListAfter[0]->text(), "");
}

TEST_F(PopupUltraEnhanceTest, MaterialsAreUnequippedCopiesOfTheSameIdAndGrade) {
  auto item = Own({.idx = 1, .grade = 2});
  // A different level does not exclude a copy; only id and grade have to match.
  auto spare = Own({.idx = 1, .grade = 2, .lv = 3});
  auto worn = Own({.idx = 1, .grade = 2});
  worn->SetEq(2, 1);  // another preset still counts
  Own({.idx = 1, .grade = 3});
  Own({.idx = 2, .grade = 2});
  Open(item);
  // The opened item is unequipped too, yet it is not offered as its own material.
  EXPECT_EQ(Materials(), Items{spare});
  EXPECT_FALSE(panel->_goNotItem->activeSelf());

  data.RemoveItem(spare);
  Open(item);
  EXPECT_TRUE(Materials().empty());
  EXPECT_TRUE(panel->_goNotItem->activeSelf());
}

TEST_F(PopupUltraEnhanceTest, AChoicePastTheLimitReplacesTheLatestAndTheGreyLookNeverBlocks) {
  auto item = Own({});
  Items spares;
  for (int i = 0; i < 4; ++i) spares.push_back(Own({.lv = 20 + i}));
  Open(item);
  ASSERT_EQ(Materials().size(), 4u);
  // Kept as items, because the cells are rebuilt by the attempt below and their indexes shift.
  const Items m = Materials();
  EXPECT_TRUE(Grey());
  Choose(0);
  Choose(1);
  EXPECT_TRUE(Grey());
  Choose(2);
  EXPECT_FALSE(Grey()) << "three chosen";
  // With 0, 1 and 2 chosen, the fourth tap pushes out 2, the latest, and not the oldest.
  Choose(3);
  EXPECT_EQ(Chosen(), (Items{m[0], m[1], m[3]}));
  EXPECT_FALSE(panel->_cells[2]->_goSelectIcon->activeSelf());
  EXPECT_TRUE(panel->_cells[3]->_goSelectIcon->activeSelf());
  Choose(0);
  EXPECT_EQ(Chosen(), (Items{m[1], m[3]})) << "a second tap drops the choice";
  EXPECT_FALSE(panel->_cells[0]->_goSelectIcon->activeSelf());
  // Both were still chosen, so these taps drop them and leave the selection empty.
  Choose(1);
  Choose(3);
  ASSERT_EQ(Chosen().size(), 0u);

  // One material with a limit of 3: grey, and the attempt still goes.
  Choose(2);
  EXPECT_TRUE(Grey());
  // The item is at grade 0, where the chance is 100, so a roll of 10 succeeds.
  lobby.random().ScriptFloats({10.0f});
  ASSERT_TRUE(Attempt());
  EXPECT_EQ(item->ultraEnhanceGrade, 1);
  EXPECT_FALSE(Owned(m[2]));
  EXPECT_EQ(Materials().size(), 3u);
}

TEST_F(PopupUltraEnhanceTest, AtTheCapOrWithoutMaterialNothingIsConsumed) {
  auto item = Own({.ultra = 5});
  auto spare = Own({});
  Open(item);
  // A material is chosen on purpose: the cap alone has to stop the attempt and leave the copy
  // owned.
  Choose(0);
  ASSERT_TRUE(Attempt());
  EXPECT_EQ(Toasts(), std::vector<std::string>{"800299"});
  EXPECT_TRUE(Owned(spare));
  EXPECT_EQ(item->ultraEnhanceGrade, 5);
  EXPECT_TRUE(Grey()) << "at the cap the look stays grey";

  lobby.ClearLogs();
  auto low = Own({.ultra = 1});
  // Opening on another item empties the selection, so this attempt has no material although copies
  // are on offer.
  Open(low);
  ASSERT_TRUE(Attempt());
  EXPECT_EQ(Toasts(), std::vector<std::string>{"800298"});
  EXPECT_EQ(low->ultraEnhanceGrade, 1);

  // Missing settings read 0: the cap is 0, every attempt is at the cap.
  lobby.ClearLogs();
  Settings("", "");
  Open(low);
  EXPECT_EQ(panel->probabilityText->text(), "800297");
  // With a limit of 0 one cell can still be chosen, and the attempt then ends at the cap.
  Choose(0);
  ASSERT_TRUE(Attempt());
  EXPECT_EQ(Toasts(), std::vector<std::string>{"800299"});
}

TEST_F(PopupUltraEnhanceTest, SuccessAndFailureWithScriptedRolls) {
  auto item = Own({.ultra = 1});
  const int32_t damage = item->damage;
  for (int i = 0; i < 3; ++i) Own({});
  Open(item);
  // Stands for an effect left on by an earlier success; the later success has to end with it on
  // again.
  panel->successEffect->SetActive(true);

  // 99.5 % at grade 1: a roll of 99.6 fails, and the material is gone all the same.
  lobby.random().ScriptFloats({99.6f});
  Choose(0);
  Choose(1);
  ASSERT_TRUE(Attempt());
  EXPECT_EQ(Toasts(), std::vector<std::string>{"800296"});
  EXPECT_EQ(item->ultraEnhanceGrade, 1);
  EXPECT_EQ(item->damage, damage);
  // Three spares less the two used leave one.
  EXPECT_EQ(Materials().size(), 1u);
  EXPECT_TRUE(panel->_selectCell.empty());
  auto saved = Device<UserItemData>(MNData::kItemDataKey);
  ASSERT_TRUE(saved);
  // The item itself and the one remaining spare.
  EXPECT_EQ(saved->_itemType0.size(), 2u) << "the used materials are gone from the device copy";

  lobby.ClearLogs();
  // Just below the 99.5 of grade 1, where the 99.6 before was just above it.
  lobby.random().ScriptFloats({99.4f});
  Choose(0);
  ASSERT_TRUE(Attempt());
  EXPECT_EQ(Toasts(), std::vector<std::string>{"800295"});
  EXPECT_EQ(item->ultraEnhanceGrade, 2);
  EXPECT_GT(item->damage, damage) << "stats recomputed";
  EXPECT_TRUE(panel->successEffect->activeSelf());
  EXPECT_EQ(panel->probabilityText->text(), "chance 99%");
  EXPECT_TRUE(panel->_goNotItem->activeSelf());
  saved = Device<UserItemData>(MNData::kItemDataKey);
  // The last spare is used up, so the saved list holds only the item, now with its new grade.
  ASSERT_EQ(saved->_itemType0.size(), 1u);
  EXPECT_EQ(saved->_itemType0[0]._ultraEnhanceGrade, 2);
  EXPECT_EQ(data.GetItemTypeList(item->type), Items{item});
}

}  // namespace
