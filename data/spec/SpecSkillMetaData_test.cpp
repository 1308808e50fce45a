/*
 * Checks the skill rules against a fake player whose answers are set per case. FakePlayer supplies
 * the queries SkillRowPlayer asks for, and Row builds a skill row from type, mana and colour
 * alone. The first test covers mana cost and the enhancement threshold; the second covers the
 * damage ratio, its text and the results without a store.
 */
#include "data/spec/SpecSkillMetaData.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// A player as the skill rules see it.
struct FakePlayer {
  // The cases use designated initializers, so this must stay an aggregate and the members must
  // keep an order that matches them.
  int setItems = 0;
  std::set<int> relics{};
  int hero = 0;
  // Matches no colour used in the rows here, so a default player gets no hero discount.
  int heroColor = -1;
  int level = 1;
  float multiplier = 1.0f;

  int GetSetItemCnt(eSkillType) const { return setItems; }
  std::shared_ptr<int> GetEqRelicsData(int idx) const {
    // The rules only test the result as a bool, so the null pointer stands for not equipped.
    return relics.count(idx) ? std::make_shared<int>(idx) : nullptr;
  }
  int GetHeroIdx() const { return hero; }
  int GetHeroColor() const { return heroColor; }
  int GetSkillLevel(eSkillType) const { return level; }
  float GetSkillTypeDamagePer(int, int) const { return multiplier; }
};

SpecSkillMetaData Row(eSkillType type, int mana, int colour) {
  SpecSkillMetaData row;
  row.skillType = type;
  row.mana = mana;
  row.skillColor = colour;
  return row;
}

TEST(SpecSkillMetaDataTest, ManaCost) {
  struct Case {
    const char* what;
    SpecSkillMetaData row;
    FakePlayer player;
    int cost;
  };
  const SpecSkillMetaData spear = Row(eSkillType::AssassinSpear, 5, 1);
  // The combined case adds up as 5 + 50 - 4 - 1 = 50. The last one reaches 2 - 4 - 1 = -3 and is
  // raised to 0.
  const std::vector<Case> cases = {
      {"plain", spear, {}, 5},
      {"six set items enhance", spear, {.setItems = 6}, 55},
      {"five set items do not", spear, {.setItems = 5}, 5},
      {"its discount relic", spear, {.relics = {3}}, 1},
      {"another skill's relic", spear, {.relics = {6, 9, 12, 33}}, 5},
      {"hero 5", spear, {.hero = 5}, 4},
      {"hero 8", spear, {.hero = 8}, 4},
      {"hero 5 of the skill's colour once", spear, {.hero = 5, .heroColor = 1}, 4},
      {"hero of the skill's colour", spear, {.hero = 1, .heroColor = 1}, 4},
      {"hero of another colour", spear, {.hero = 2, .heroColor = 2}, 5},
      {"everything", spear, {.setItems = 6, .relics = {3}, .hero = 8}, 50},
      {"blow and relic 6", Row(eSkillType::AssassinBlow, 6, 1), {.relics = {6}}, 2},
      {"orb and relic 9", Row(eSkillType::FireOrb, 5, 2), {.relics = {9}}, 1},
      {"boom and relic 12", Row(eSkillType::FireBoom, 7, 2), {.relics = {12}}, 3},
      {"run and relic 33", Row(eSkillType::ThunderRun, 8, 3), {.relics = {33}}, 4},
      {"blossom is always 10", Row(eSkillType::Cherryblossomblow, 3, 4),
       {.setItems = 9, .relics = {3, 6, 9, 12, 33}, .hero = 5, .heroColor = 4}, 10},
      {"never below 0", Row(eSkillType::AssassinSpear, 2, 1), {.relics = {3}, .hero = 5}, 0},
  };
  for (const Case& c : cases) {
    FakePlayer player = c.player;
    EXPECT_EQ(c.row.GetNeedManaa(&player), c.cost) << c.what;
  }
  // The cast is needed because a bare nullptr gives the template no type to deduce.
  EXPECT_EQ(spear.GetNeedManaa(static_cast<FakePlayer*>(nullptr)), 5);

  FakePlayer six{.setItems = 6};
  FakePlayer five{.setItems = 5};
  EXPECT_TRUE(spear.IsEnhanceSkill(&six));
  EXPECT_FALSE(spear.IsEnhanceSkill(&five));
}

TEST(SpecSkillMetaDataTest, DamagePercentAndText) {
  SpecSkillMetaData row = Row(eSkillType::FireBall, 4, 2);
  row.damage = 1.5f;
  row.upValue = 0.25f;
  FakePlayer player{.level = 3, .multiplier = 2.0f};
  // 2 × (0.25 × 2 + 1.5) = 4; these values are exact in float, so plain equality holds.
  EXPECT_EQ(row.GetDamagePercent(&player), 2.0f * (0.25f * 2 + 1.5f));
  // Level 0 is not clamped: level - 1 is -1, which takes one upValue off and gives 2.5.
  player.level = 0;
  EXPECT_EQ(row.GetDamagePercent(&player), 2.0f * (1.5f - 0.25f));

  struct Case {
    float ratio;
    const char* text;
  };
  for (Case c : std::vector<Case>{{1.5f, "<color=orange> 150%</color>"},
                                  {0.125f, "<color=orange> 12.5%</color>"},
                                  {0.12345f, "<color=orange> 12.35%</color>"},
                                  {0.0f, "<color=orange> %</color>"},
                                  {12.0f, "<color=orange> 1200%</color>"}}) {
    // With no growth, level 1 and multiplier 1, the computed ratio is damage itself.
    row.damage = c.ratio;
    row.upValue = 0;
    FakePlayer one{.level = 1};
    EXPECT_EQ(row.GetDamageText(&one), c.text) << c.ratio;
  }

  // Without a player-data store, or without a spec store for the texts: nothing, and no crash.
  EXPECT_EQ(row.GetDamagePercent(static_cast<FakePlayer*>(nullptr)), 0.0f);
  row.name_key = 210001;
  EXPECT_EQ(row.GetName(), "");
}

}  // namespace
