/*
 * Checks the refund notice against a record placed in the player data: its rows and total, the
 * shown mark and its save, the scroll start, and records that are empty or partly undrawable. The
 * fixture replaces the player data with SaveLog, whose list of saves shows what MarkShown did.
 * Each test sets its record before its first ShowPop and then reads the popup's texts, rows or
 * scroll position.
 */
#include "screens/CompensationEnhancePop.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "data/player/CompensationEnhanceData.h"
#include "data/player/DataType.h"
#include "data/player/MNData.h"
#include "engine/core/Transform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "screens/CompensationEnhanceCell.h"
#include "screens/SlotItem.h"
#include "testing/LobbyTest.h"

namespace {

// Records the full saves instead of uploading them.
class SaveLog : public MNData {
 public:
  void SaveData(DataType type, std::function<void(bool)>) override { saves.push_back(type); }
  std::vector<DataType> saves;
  // The fixture passes this as its makeData factory, so data is a SaveLog; the cast in Saves
  // depends on it.
  static MNData* Make(engine::SceneObject& root) { return root.AddComponent<SaveLog>(); }
};

// Grade and level are the same for each item, so a before and an after item with one id differ
// only in the ultra grade.
ItemData Saved(int32_t idx, int32_t ultra) {
  ItemData item;
  item._itemIdx = idx;
  item._itemGrade = 2;
  item._itemLevel = 10;
  item._ultraEnhanceGrade = ultra;
  return item;
}

class CompensationEnhancePopTest : public kelvaris::testing::LobbyTest {
 protected:
  CompensationEnhancePopTest() : LobbyTest({.makeData = SaveLog::Make}) {}

  // The returned reference stays valid as long as the player data holds this record.
  CompensationEnhanceData& Record(std::vector<ItemData> before, std::vector<ItemData> after, std::vector<int32_t> jewels) {
    auto record = std::make_shared<CompensationEnhanceData>();
    record->bi = std::move(before);
    record->ai = std::move(after);
    record->jc = std::move(jewels);
    data.CompensatioEnhanceData = record;
    return *record;
  }
  // Rows come back in child order, which is the order of the record without its skipped entries.
  // Children that have no cell component are passed over.
  std::vector<CompensationEnhanceCell*> Rows(const CompensationEnhancePop& pop) const {
    std::vector<CompensationEnhanceCell*> rows;
    engine::SceneObject* content = pop.scrollContent->gameObject();
    for (int i = 0; i < content->childCount(); ++i) {
      if (auto* row = content->GetChild(i)->GetComponent<CompensationEnhanceCell>()) rows.push_back(row);
    }
    return rows;
  }
  const std::vector<DataType>& Saves() const { return static_cast<SaveLog&>(data).saves; }
};

TEST_F(CompensationEnhancePopTest, ListsEveryRowWithTheTotalAndMarksTheRecordShown) {
  CompensationEnhanceData& record = Record({Saved(1, 4), Saved(2, 3)}, {Saved(1, 0), Saved(2, 0)}, {300, 200});
  CompensationEnhancePop* pop = CompensationEnhancePop::ShowPop();
  ASSERT_NE(pop, nullptr);
  // The Ref turns null when the popup is destroyed, so the last check can ask for it without
  // touching a dead pointer.
  engine::Ref<CompensationEnhancePop> ref(pop);
  const auto rows = Rows(*pop);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->jewelText->text(), "x300");
  EXPECT_EQ(rows[1]->jewelText->text(), "x200");
  EXPECT_EQ(rows[0]->beforeItem->GetItemData()->ultraEnhanceGrade, 4);
  EXPECT_EQ(rows[0]->afterItem->GetItemData()->ultraEnhanceGrade, 0);
  EXPECT_EQ(rows[1]->beforeItem->GetItemData()->idx, 2);
  // The sum is above zero when either stat is filled, so the check does not depend on which of the
  // two the item carries.
  EXPECT_GT(rows[1]->afterItem->GetItemData()->damage + rows[1]->afterItem->GetItemData()->maxHp, 0)
      << "the imported items carry their stats";
  EXPECT_EQ(pop->totalJewelText->text(), "x500");
  EXPECT_EQ(pop->titleText->text(), "800290");
  EXPECT_EQ(pop->descText->text(), "800291");
  EXPECT_TRUE(record.hasShow);
  // Compares the whole list, so a second save or one of another type would fail here too.
  EXPECT_EQ(Saves(), std::vector<DataType>{DataType::Compensation});

  lobby.Seconds(1.0f);
  EXPECT_NE(ref.get(), nullptr) << "the notice stays until closed";
}

TEST_F(CompensationEnhancePopTest, ALongListStartsAtItsTop) {
  std::vector<ItemData> before, after;
  for (int32_t i = 1; i <= 6; ++i) {
    before.push_back(Saved(i, 3));
    after.push_back(Saved(i, 0));
  }
  Record(before, after, {1, 2, 3, 4, 5, 6});
  CompensationEnhancePop* pop = CompensationEnhancePop::ShowPop();
  ASSERT_NE(pop, nullptr);
  // 1 + 2 + 3 + 4 + 5 + 6 = 21.
  EXPECT_EQ(pop->totalJewelText->text(), "x21");
  // Long enough to pass the 0.05 s delay after which Show scrolls the list to its top.
  lobby.Seconds(0.1f);
  EXPECT_FLOAT_EQ(pop->scrollView->verticalNormalizedPosition(), 1.0f);
  // Moves the list away from the top to prove that it can scroll at all; with rows that fit the
  // view, the check above would say little.
  pop->scrollView->SetVerticalNormalizedPosition(0.0f);
  EXPECT_LT(pop->scrollView->verticalNormalizedPosition(), 0.5f) << "the rows are taller than the view";
}

TEST_F(CompensationEnhancePopTest, AnEmptyRecordIsMarkedShownAndTheNoticeHidesAtOnce) {
  CompensationEnhanceData& record = Record({}, {}, {});
  engine::Ref<CompensationEnhancePop> pop(CompensationEnhancePop::ShowPop());
  ASSERT_NE(pop.get(), nullptr);
  EXPECT_TRUE(record.hasShow);
  EXPECT_EQ(Saves(), std::vector<DataType>{DataType::Compensation});
  // Hiding takes a tween, so the popup still exists right after ShowPop and is gone only once time
  // has passed.
  lobby.Seconds(0.5f);
  EXPECT_EQ(pop.get(), nullptr);

  data.CompensatioEnhanceData.reset();
  EXPECT_EQ(CompensationEnhancePop::ShowPop(), nullptr) << "no record, no notice";
  // Still the one save of the first showing, because ShowPop returns before it reaches MarkShown
  // when there is no record.
  EXPECT_EQ(Saves().size(), 1u);
}

TEST_F(CompensationEnhancePopTest, RowsThatCannotBeDrawnAreLeftOutAndLogged) {
  // A third row without its before item and jewels, and a row naming an item this build lacks.
  Record({Saved(1, 4), Saved(9999, 2)}, {Saved(1, 0), Saved(9999, 0), Saved(3, 0)}, {300, 100});
  CompensationEnhancePop* pop = CompensationEnhancePop::ShowPop();
  ASSERT_NE(pop, nullptr);
  // Entry 0 is drawn, entry 1 fails on the unknown id 9999, and entry 2 has no before item at its
  // index. The 100 jewels of entry 1 are not counted, which leaves x300.
  ASSERT_EQ(Rows(*pop).size(), 1u);
  EXPECT_EQ(pop->totalJewelText->text(), "x300");
  EXPECT_TRUE(log.Contains("9999"));
  EXPECT_TRUE(log.Contains("refund before"));
}

}  // namespace
