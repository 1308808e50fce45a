/*
 * Checks the odds popup by reading back its label texts for chosen draw tables. Each test calls
 * Weights before it opens a popup, because the odds are computed once, while the popup is being
 * shown. Open marks the labels with a dash first, so a label that Show skipped can be told from
 * one it wrote. The last test clicks the close button and lets the lobby's time run until the
 * popup is gone.
 */
#include "screens/ItemGachaProbabilityPop.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "data/spec/ServerSpecData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/ui/Text.h"
#include "testing/LobbyTest.h"
#include "testing/SampleContent.h"

namespace {

class ItemGachaProbabilityPopTest : public kelvaris::testing::LobbyTest {
 protected:
  // The sample tables with these (grade, weight) draw rows.
  void Weights(std::vector<std::pair<int32_t, int32_t>> rows) {
    ServerSpecData doc = kelvaris::testing::SampleSpec();
    doc.GachaItem.clear();
    int32_t id = 1;
    for (auto [grade, rarity] : rows) {
      auto row = std::make_shared<SpecGachaItemMetaData>();
      row->id = id++;
      row->grade = grade;
      row->rarity = rarity;
      doc.GachaItem.push_back(row);
    }
    SpecDataManager::Instance()->SetServerSpecData(std::move(doc));
  }

  static std::vector<std::string> Texts(const ItemGachaProbabilityPop& pop) {
    std::vector<std::string> texts;
    for (const auto& text : pop.gradeText) texts.push_back(text->text());
    return texts;
  }

  // A fresh popup whose grade texts read "-" before it is shown.
  static ItemGachaProbabilityPop* Open(bool includeSetItem) {
    auto* pop = UEPopup::GetInstantiateComponent<ItemGachaProbabilityPop>(ItemGachaProbabilityPop::kPath);
    for (const auto& text : pop->gradeText) text->SetText("-");
    pop->Show(includeSetItem);
    return pop;
  }
};

TEST_F(ItemGachaProbabilityPopTest, OddsWithAndWithoutSetItems) {
  // Without grade 5 the sum is 100, so the weights read as percentages; with it the sum is 105,
  // giving 60/105 = 57.14% and 5/105 = 4.76%.
  Weights({{2, 60}, {3, 30}, {4, 10}, {5, 5}});
  ItemGachaProbabilityPop* without = Open(false);
  ASSERT_NE(without, nullptr);
  EXPECT_EQ(without->titleText->text(), "800301");
  EXPECT_EQ(Texts(*without), (std::vector<std::string>{"60.00%", "30.00%", "10.00%", "-"}));
  EXPECT_FALSE(without->setItemRoot->activeSelf());

  ItemGachaProbabilityPop* with = ItemGachaProbabilityPop::ShowPop(true);
  ASSERT_NE(with, nullptr);
  EXPECT_EQ(Texts(*with), (std::vector<std::string>{"57.14%", "28.57%", "9.52%", "4.76%"}));
  EXPECT_TRUE(with->setItemRoot->activeSelf());
}

TEST_F(ItemGachaProbabilityPopTest, MissingGradeKeepsItsTextAndUnusableWeightsShowNone) {
  // The -5 counts as no tickets, so the sum stays 100 and grade 3 reads 0.00%, while grade 5 has
  // no row and keeps its dash.
  Weights({{2, 60}, {4, 40}, {3, -5}});
  EXPECT_EQ(Texts(*Open(true)), (std::vector<std::string>{"60.00%", "0.00%", "40.00%", "-"}));

  // The only row gives no tickets, so Show returns before it writes a label.
  Weights({{2, 0}});
  EXPECT_EQ(Texts(*Open(true)), (std::vector<std::string>{"-", "-", "-", "-"}));
  EXPECT_TRUE(log.Contains("the draw table has no weight"));
}

TEST_F(ItemGachaProbabilityPopTest, ClosesWithItsButton) {
  Weights({{2, 1}});
  ItemGachaProbabilityPop* pop = Open(false);
  lobby.Seconds(0.3f);
  // Taken while the popup lives; the Ref reads null after destruction, where the bare pointer
  // would dangle.
  engine::Ref<ItemGachaProbabilityPop> ref(pop);
  kelvaris::testing::UiDriver driver(pop->gameObject());
  ASSERT_TRUE(driver.Click("Body/BtnClose"));
  lobby.Seconds(0.5f);
  EXPECT_EQ(ref.get(), nullptr);
}

}  // namespace
