#include <gtest/gtest.h>

#include "battle/units/Entity.h"
#include "engine/core/Engine.h"
#include "framework/Util.h"

namespace {

using kelvaris::Util;

TEST(UtilRulesTest, SetItemSkillTypeFollowsTheIconTable) {
  const std::pair<int, eSkillType> cases[] = {{0, eSkillType::AssassinSpear}, {19, eSkillType::FireBoom},
                                              {20, eSkillType::ThunderRun}, {24, eSkillType::ThunderRun},
                                              {5, eSkillType::AssassinBlow}, {-1, eSkillType::None}};
  for (auto [idx, type] : cases) EXPECT_EQ(Util::GetSetItemSkillType(idx), type) << idx;
}

TEST(UtilRulesTest, HpRelicSkillsNeedTheUnitsData) {
  engine::Engine eng;
  auto* unit = engine::SceneObject::Create("Hero")->AddComponent<Entity>();
  // Only the four set skills can qualify, and only with player data behind the unit.
  for (auto type : {eSkillType::AssassinSpear, eSkillType::AssassinBlow, eSkillType::FireOrb, eSkillType::FireBoom,
                    eSkillType::FireBall, eSkillType::None}) {
    EXPECT_FALSE(Util::IsHpRelicsSkill(type, unit));
    EXPECT_FALSE(Util::IsHpRelicsSkill(type, nullptr));
  }
}

TEST(UtilRulesTest, AiRankWithoutTheSpecStoreIsZero) {
  engine::Engine eng;
  EXPECT_EQ(Util::GetAiRankIdx(), 0);
}

}  // namespace
