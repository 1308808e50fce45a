// The end-of-stage marker: never hit, never acts, unregisters when disabled; the hero reaching it.
#include "battle/units/EndPosEntity.h"

#include <gtest/gtest.h>

#include "battle/units/HeroEntity.h"
#include "battle/units/HitInfo.h"
#include "battle/units/MNEntity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/MNGame.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

class EndPosEntityTest : public ::testing::Test {
 protected:
  BattleScene scene;
  HeroEntity* hero = [this] {
    auto* h = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero);
    scene.game->_heroEntity = h;
    return h;
  }();
  EndPosEntity* marker = BattleScene::AddUnit<EndPosEntity>(eTeamType::Enemy, eUnitType::EndPos, {1, 0, 0});
};

TEST_F(EndPosEntityTest, NeverHitNeverActsAndUnregistersWhenDisabled) {
  HitInfo hit;
  hit.Damage(5000);
  EXPECT_FALSE(marker->BeHit(hit));
  EXPECT_EQ(marker->GetHp(), 1000);
  marker->_stats._moveSpeed = 5.0f;
  scene.RunFor(1.0f);
  EXPECT_FALSE(marker->_introMotionEnd);
  EXPECT_EQ(marker->GetPosition(), engine::Vector3(1, 0, 0));

  EXPECT_EQ(scene.entities->IGetNearTarget(hero), marker);
  marker->gameObject()->SetActive(false);
  EXPECT_EQ(scene.entities->IGetNearTarget(hero), nullptr);
  EXPECT_TRUE(scene.game->endStages.empty()) << "disabling ends nothing";
}

TEST_F(EndPosEntityTest, TheHeroWithinReachEndsTheStage) {
  const struct {
    const char* name;
    engine::Vector3 heroAt;
    bool answer;
    size_t asked;
    bool shown;
  } rows[] = {
      {"out of reach", {3.01f, 0, 0}, true, 0, true},
      {"at exactly 2, foot points", {3, 0, 5}, true, 1, false},
      {"the stage refuses", {1, 1.5f, 0}, false, 1, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    scene.game->endStages.clear();
    scene.game->endStageAnswer = row.answer;
    marker->gameObject()->SetActive(true);
    hero->transform()->SetPosition(row.heroAt);
    marker->TargetCheck();
    EXPECT_EQ(scene.game->endStages.size(), row.asked);
    if (row.asked) {
      EXPECT_FALSE(scene.game->endStages[0]) << "not a clear";
    }
    EXPECT_EQ(marker->gameObject()->activeSelf(), row.shown);
  }
  scene.game->_heroEntity = nullptr;
  scene.game->endStages.clear();
  marker->TargetCheck();
  EXPECT_TRUE(scene.game->endStages.empty()) << "no hero, nothing";
}

}  // namespace
