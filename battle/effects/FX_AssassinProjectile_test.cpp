// The homing dagger: sideways launch, the turn, one hit per unit on its way, its end and a new Init.
#include "battle/effects/FX_AssassinProjectile.h"

#include <gtest/gtest.h>

#include "battle/effects/FxCommon.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/random/Random.h"
#include "framework/Util.h"
#include "testing/FxStage.h"

namespace {

using engine::Vector3;
using kelvaris::testing::FxStage;
using kelvaris::testing::HitProbe;

constexpr const char* kDagger = "FX_AssassinProjectile";
constexpr const char* kTurnSound = "kv_sfx_ingame_skill_dagger";

// The caster's damage of 1000 times the factor 1.5 passed in Launch gives the 1500 that each hit
// must show. Frozen units keep their places, so the flight depends on the dagger alone.
class AssassinProjectileTest : public ::testing::Test {
 protected:
  AssassinProjectileTest() {
    stage.Template(kDagger, FX_AssassinProjectile::Build);
    caster = stage.Frozen(eTeamType::My, {0, 0, 0});
    caster->_stats._damage = 1000;
    target = stage.Frozen(eTeamType::Enemy, {8, 0, 0});
  }
  // Launched as the cast launches it; the launch angle and the turn's moment are scripted.
  FX_AssassinProjectile* Launch(Entity* aim, int direction, int launchAngle = 120, float turnAt = 0.3f) {
    // Both values are queued before Init, so the launch takes them instead of random ones and each
    // test can place its checks around known moments.
    stage.scene.random().ScriptInts({launchAngle});
    stage.scene.random().ScriptFloats({turnAt});
    engine::SceneObject* obj = kelvaris::Util::StartFX(caster->GetPosition(), Vector3::one(), kDagger, 1, nullptr);
    auto* dagger = obj->GetComponent<FX_AssassinProjectile>();
    dagger->Init(caster, aim, direction, 1.5f);
    return dagger;
  }
  static float Facing(const FX_AssassinProjectile* dagger) { return FxCommon::Facing(*dagger->transform()); }

  FxStage stage;
  HitProbe* caster = nullptr;
  HitProbe* target = nullptr;
};

TEST_F(AssassinProjectileTest, LeavesSidewaysTurnsAndHitsEachUnitOnItsWayOnce) {
  // Put on the dagger's line after its turn: one more opponent behind the target, one of the caster's side.
  HitProbe* behind = stage.Frozen(eTeamType::Enemy, {0, -20, 0});
  HitProbe* friendUnit = stage.Frozen(eTeamType::My, {0, -30, 0});
  // 270 plus 120 makes 390, which wraps to 30. DeltaAngle compares across the wrap, so either form
  // would pass.
  FX_AssassinProjectile* dagger = Launch(target, +1);
  // The target lies at 270 (up turned right); +1 swings 120 further round.
  EXPECT_NEAR(engine::Mathf::DeltaAngle(Facing(dagger), 30.0f), 0.0f, 1e-3f);
  EXPECT_EQ(dagger->_step, 0);

  // 0.28 s stops just short of the scripted turn at 0.3 s; the next 0.04 s steps to 0.32 s, just
  // past it.
  stage.Run(0.28f);
  EXPECT_EQ(dagger->_step, 0);
  EXPECT_EQ(stage.Sounds(kTurnSound), 0);
  EXPECT_TRUE(target->hits.empty());
  stage.Run(0.04f);
  EXPECT_EQ(dagger->_step, 1);
  EXPECT_EQ(stage.Sounds(kTurnSound), 1);
  const Vector3 atTurn = dagger->transform()->position();
  EXPECT_NEAR(engine::Mathf::DeltaAngle(Facing(dagger), FxCommon::ZAngleToward(atTurn, target->GetCenterPosition())),
              0.0f, 1.0f);
  // The line can only be known once the dagger has turned, so the two extra units wait off the
  // path and are moved here. The friend stands 1.5 units past the target and the other opponent 3
  // units past it. A hit on the farther one therefore shows that the dagger passed the friend
  // without hitting it.
  const Vector3 way = (target->GetCenterPosition() - atTurn).normalized();
  friendUnit->transform()->SetPosition(target->GetPosition() + way * 1.5f);
  behind->transform()->SetPosition(target->GetPosition() + way * 3.0f);

  // This brings the dagger's age to 1.22 s, long enough to pass all three units and still short of
  // its end at 1.5 s.
  stage.Run(0.9f);
  for (HitProbe* unit : {target, behind}) {
    ASSERT_EQ(unit->hits.size(), 1u);
    EXPECT_EQ(unit->hits[0].hit.Damage(), 1500);
    EXPECT_FALSE(unit->hits[0].hit._isCritical);
    EXPECT_EQ(unit->hits[0].hit._fontSize, 70);
    EXPECT_EQ(unit->hits[0].hit._fontColor, engine::Color(0.5f, 0.5f, 0.5f, 1.0f));
  }
  EXPECT_TRUE(friendUnit->hits.empty());
  // Touched again: still one hit.
  dagger->OnCallBackTriggerEnter(target);
  EXPECT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(stage.shakes(), 1) << "the first contact alone shakes the camera";

  // Back in the pool 1.5 s after Init.
  EXPECT_TRUE(dagger->gameObject()->activeSelf());
  // 1.22 s plus 0.3 s is 1.52 s, just past the end.
  stage.Run(0.3f);
  EXPECT_FALSE(dagger->gameObject()->activeSelf());
}

TEST_F(AssassinProjectileTest, AlternateDirectionsLeaveToAlternateSides) {
  // With a launch angle of 90 the sides are exact opposites: 270 + 90 wraps to 0 (up), and 270 -
  // 90 is 180 (down).
  FX_AssassinProjectile* right = Launch(target, +1, 90);
  FX_AssassinProjectile* left = Launch(target, -1, 90);
  // The two must be separate copies; with one shared copy, the second Init would overwrite the
  // first launch.
  ASSERT_NE(right, left);
  EXPECT_NEAR(engine::Mathf::DeltaAngle(Facing(right), 0.0f), 0.0f, 1e-3f);    // up
  EXPECT_NEAR(engine::Mathf::DeltaAngle(Facing(left), 180.0f), 0.0f, 1e-3f);   // down
  stage.Run(0.1f);
  EXPECT_GT(right->transform()->position().y, 0.1f);
  EXPECT_LT(left->transform()->position().y, -0.1f);
}

TEST_F(AssassinProjectileTest, ATargetGoneAtTheTurnLeavesTheDaggerWhereItIsUntilItsEnd) {
  FX_AssassinProjectile* dagger = Launch(target, +1);
  stage.Run(0.1f);
  // The target goes at 0.1 s, before the scripted turn at 0.3 s.
  engine::Object::Destroy(target->gameObject());
  stage.Run(0.1f);
  const Vector3 stopped = dagger->transform()->position();
  // The dagger's age is now 0.7 s, well past the moment of the turn, so an unchanged step and
  // place show that the turn was skipped, not just late.
  stage.Run(0.5f);
  EXPECT_EQ(dagger->_step, 0) << "no turn without the target";
  EXPECT_EQ(stage.Sounds(kTurnSound), 0);
  EXPECT_EQ(dagger->transform()->position(), stopped);
  // 0.1 + 0.1 + 0.5 + 0.82 makes 1.52 s: the end comes on time even without a target.
  stage.Run(0.82f);
  EXPECT_FALSE(dagger->gameObject()->activeSelf());
}

TEST_F(AssassinProjectileTest, ANewInitKillsTheOldEndAndClearsTheHits) {
  FX_AssassinProjectile* dagger = Launch(target, +1);
  stage.Run(1.2f);
  ASSERT_EQ(target->hits.size(), 1u);
  // The second flight starts from the caster again, as the first did, so it has the same way to
  // the target.
  dagger->transform()->SetPosition(caster->GetPosition());
  stage.scene.random().ScriptInts({120});
  stage.scene.random().ScriptFloats({0.3f});
  dagger->Init(caster, target, +1, 1.5f);
  EXPECT_TRUE(dagger->_hitList.empty());
  // The first life would have ended at 1.5 s, 0.3 s after the second Init. At 2.2 s that moment is
  // past, while the new end, at 1.2 + 1.5 = 2.7 s, is still to come.
  stage.Run(1.0f);
  EXPECT_TRUE(dagger->gameObject()->activeSelf()) << "the first life's end no longer fires";
  EXPECT_EQ(target->hits.size(), 2u) << "the new life hits the target again";
  stage.Run(0.6f);
  EXPECT_FALSE(dagger->gameObject()->activeSelf());
}

}  // namespace
