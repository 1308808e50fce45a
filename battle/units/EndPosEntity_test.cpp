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

// Members are built in the order declared, so the scene exists before the units join it. The hero
// is also stored in the game, because TargetCheck looks it up there and not in the registry.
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
  // With a speed set, an unchanged position shows that the per-frame step does nothing, not that
  // the marker merely lacks speed.
  marker->_stats._moveSpeed = 5.0f;
  scene.RunFor(1.0f);
  EXPECT_FALSE(marker->_introMotionEnd);
  EXPECT_EQ(marker->GetPosition(), engine::Vector3(1, 0, 0));

  // No monster is registered here, so the marker is the target left to offer.
  EXPECT_EQ(scene.entities->IGetNearTarget(hero), marker);
  marker->gameObject()->SetActive(false);
  EXPECT_EQ(scene.entities->IGetNearTarget(hero), nullptr);
  EXPECT_EQ(scene.game->_stageSerial, 0) << "disabling ends nothing";
}

TEST_F(EndPosEntityTest, TheHeroWithinReachEndsTheStage) {
  // The marker stands at x = 1, so 3.01 is 2.01 away and 3 is exactly 2 away; the z of 5 does not
  // count.
  const struct {
    const char* name;
    engine::Vector3 heroAt;
    int32_t asked;
    bool shown;
  } rows[] = {
      {"out of reach", {3.01f, 0, 0}, 0, true},
      {"at exactly 2, foot points", {3, 0, 5}, 1, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    scene.withStage(eStageType::Gold);
    // Read after the stage is set, so the difference covers TargetCheck alone.
    const int32_t serial = scene.game->_stageSerial;
    // Switched on for each row, since a row that ends the stage leaves it hidden.
    marker->gameObject()->SetActive(true);
    hero->transform()->SetPosition(row.heroAt);
    marker->TargetCheck();
    EXPECT_EQ(scene.game->_stageSerial - serial, row.asked);
    EXPECT_EQ(scene.game->_stageType, eStageType::Gold) << "not a clear";
    EXPECT_EQ(marker->gameObject()->activeSelf(), row.shown);
  }
  scene.game->_heroEntity = nullptr;
  // The hero still stands within reach from the last row, so only the cleared reference can stop
  // the end.
  const int32_t serial = scene.game->_stageSerial;
  marker->TargetCheck();
  EXPECT_EQ(scene.game->_stageSerial, serial) << "no hero, nothing";
}

}  // namespace
