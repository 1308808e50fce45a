/*
 * Checks the rounding, the stat lines and the label writing separately. The first two need no
 * scene and use a made-up text function; the label test runs in the lobby, where
 * WriteItemStatLines finds its language texts.
 */
#include "screens/ItemStatLines.h"

#include <gtest/gtest.h>

#include "data/player/SSItemData.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Text.h"
#include "testing/LobbyTest.h"

namespace kelvaris::screens {
namespace {

// Keeps both the key and the {0} slot, so an expected line shows which stat it came from and how
// its value was formatted.
std::string KeyWithValue(std::string_view key) { return std::string(key) + " {0}"; }

// 1.125 lies exactly halfway and goes to the even 1.12, where rounding half up would give 1.13.
// -0.004 must read 0 without a minus sign.
TEST(ItemStatLinesTest, RoundsHalfToEvenWithoutTrailingZeros) {
  struct Case {
    double in;
    const char* out;
  } cases[] = {{24.994, "24.99"}, {1.125, "1.12"}, {1.135, "1.14"}, {1.5, "1.5"}, {3.0, "3"},
               {25.0, "25"},      {0.004, "0"},    {-0.004, "0"},   {-1.25, "-1.25"}};
  for (const Case& c : cases) EXPECT_EQ(RoundedText(c.in), c.out) << c.in;
}

// The fields are set in reverse, so the order of the lines can only come from the table. As a
// float 1.005 is slightly below 1.005 and rounds to 1. The same 0.125 reads 0.12 as attack speed
// but 12.5% as critical damage, because scaling comes before rounding.
TEST(ItemStatLinesTest, ListsTheNonZeroStatsInOrder) {
  SSItemData item;
  item.manaSpeed = 0.3f;
  item.maxMana = 40;
  item.criticalDmg = 0.125f;
  item.criticalPer = 2.5f;
  item.atkSpd = 0.125f;
  item.damagePer = 0.1f;
  item.moveSpeed = 1.005f;
  item.damage = 120;
  item.maxHp = 1500;
  EXPECT_EQ(ItemStatLines(item, KeyWithValue),
            (std::vector<std::string>{
                "_maxHp <color=orange>1500</color>", "_damage <color=orange>120</color>",
                "_moveSpeed <color=orange>1</color>", "_damagePer <color=orange>10%</color>",
                "_atkSpd <color=orange>0.12</color>", "_criticalPer <color=orange>2.5%</color>",
                "_criticalDmg <color=orange>12.5%</color>", "_maxMana <color=orange>40</color>",
                "_manaSpeed <color=orange>30%</color>"}));

  SSItemData sparse;
  sparse.criticalPer = 4.0f;
  sparse.damage = 7;
  EXPECT_EQ(ItemStatLines(sparse, KeyWithValue),
            (std::vector<std::string>{"_damage <color=orange>7</color>", "_criticalPer <color=orange>4%</color>"}));
  EXPECT_TRUE(ItemStatLines(SSItemData{}, KeyWithValue).empty());
}

// The lobby's text rows answer every key with itself.
class ItemStatLabelsTest : public kelvaris::testing::LobbyTest {};

TEST_F(ItemStatLabelsTest, EmptiesEveryLabelAndFillsFromTheFirst) {
  std::vector<engine::Ref<engine::ui::Text>> labels;
  for (int i = 0; i < 3; ++i) {
    auto* text = engine::SceneObject::Create("t" + std::to_string(i))->AddComponent<engine::ui::Text>();
    // The old text shows whether labels that get no line are emptied.
    text->SetText("old");
    labels.emplace_back(text);
  }
  SSItemData item;
  item.damage = 5;
  WriteItemStatLines(item, labels);
  EXPECT_EQ(labels[0]->text(), "_damage");
  EXPECT_EQ(labels[1]->text(), "");
  EXPECT_EQ(labels[2]->text(), "");

  // More lines than labels: the labels hold the first ones, and the shortfall is logged.
  item.maxHp = 1;
  item.maxMana = 2;
  item.manaSpeed = 0.5f;
  // The damage from the first part is still set, so there are four lines; the mana speed comes
  // last and is dropped.
  WriteItemStatLines(item, labels);
  EXPECT_EQ(labels[0]->text(), "_maxHp");
  EXPECT_EQ(labels[1]->text(), "_damage");
  EXPECT_EQ(labels[2]->text(), "_maxMana");
  EXPECT_TRUE(log.Contains("4 stat lines for 3 labels"));
}

}  // namespace
}  // namespace kelvaris::screens
