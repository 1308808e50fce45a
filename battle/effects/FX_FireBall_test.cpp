// The homing fire ball: its swing-back, its flight to the target's centre and its single explosion.
#include "battle/effects/FX_FireBall.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "battle/BattleLog.h"
#include "battle/effects/FxCommon.h"
#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "testing/BattleScene.h"
#include "testing/FireEffects.h"

namespace {

using engine::Vector3;
using kelvaris::testing::BattleScene;

// A frozen unit that stays where it is placed; hitRadius < 0: no body, so nothing touches it.
Entity* Unit(eTeamType team, Vector3 at, float hitRadius = 0.5f) {
  BattleScene::UnitParts parts;
  parts.hitRadius = hitRadius;
  Entity* u = BattleScene::AddUnit<Entity>(team, eUnitType::Unit, at, parts);
  u->_stats._hpMax = 1000000;
  u->_stats._hp = 1000000;
  u->_curState = eState::Freeze;
  return u;
}

int Hits() { return static_cast<int>(BattleLog::Count(BattleLog::Kind::Hit)); }

class FireBallTest : public ::testing::Test {
 protected:
  FireBallTest() {
    kelvaris::testing::UseFireEffects(scene);
    caster = Unit(eTeamType::My, {-40, 0, 0});
    caster->_stats._damage = 1000;
  }
  FX_FireBall* Fire(Vector3 at, Entity* target, bool enhanced) {
    engine::SceneObject* obj = kelvaris::Util::StartFX(at, FX_FireBall::kPoolName, 1.0f, 1, nullptr);
    auto* ball = obj->GetComponent<FX_FireBall>();
    ball->Init(caster, target, 1, 1.0f, enhanced);
    BattleLog::Clear();
    return ball;
  }
  // Seconds until the ball is back in its pool; -1 when it is not within limit.
  float SecondsToEnd(FX_FireBall* ball, float limit) {
    float t = 0.0f;
    while (ball->gameObject()->activeSelf()) {
      if (t > limit) return -1.0f;
      scene.Step();
      t += BattleScene::kFrame;
    }
    return t;
  }

  BattleScene scene;
  Entity* caster = nullptr;
};

TEST_F(FireBallTest, NormalBallCannotHitDuringItsSwingBackEvenInsideAnEnemy) {
  Entity* target = Unit(eTeamType::Enemy, {30, 0, 0});
  // A wide body around the spot the ball swings back to (5 units away from the target, ±1.5 each way).
  Entity* blocker = Unit(eTeamType::Enemy, {0, 0, 0}, 4.0f);
  FX_FireBall* ball = Fire({5, 0, 0}, target, false);
  const Vector3 back = ball->transform()->position();
  EXPECT_LE(std::abs(back.x), 1.5f);
  EXPECT_LE(std::abs(back.y), 1.5f);
  EXPECT_EQ(ball->_step, 0);

  scene.RunFor(0.18f);
  EXPECT_EQ(Hits(), 0);
  EXPECT_TRUE(ball->gameObject()->activeSelf());
  EXPECT_EQ(ball->transform()->position(), back) << "it waits where it swung back to";

  // Its circle comes on at 0.2 s inside the blocker: it explodes on that body, not on its target.
  EXPECT_GE(SecondsToEnd(ball, 0.1f), 0.0f);
  EXPECT_EQ(ball->_step, 1);
  scene.RunFor(0.1f);
  EXPECT_EQ(Hits(), 1);
  EXPECT_EQ(blocker->GetHp(), 1000000 - 1000);
  EXPECT_EQ(target->GetHp(), 1000000);
}

TEST_F(FireBallTest, TwoContactsInOneFrameExplodeOnce) {
  Entity* target = Unit(eTeamType::Enemy, {30, 0, 0});
  Entity* a = Unit(eTeamType::Enemy, {0, 0, 0});
  Entity* b = Unit(eTeamType::Enemy, {0.4f, 0, 0});
  // Through the physics: the enhanced ball flies at once, its circle on inside both bodies.
  FX_FireBall* ball = Fire({0.2f, 0, 0}, target, true);
  scene.RunFor(0.2f);
  EXPECT_FALSE(ball->gameObject()->activeSelf());
  EXPECT_EQ(Hits(), 2) << "one blast of radius 1.5 over both";

  // Both contacts handed in the same frame: the second finds the ball back in its pool.
  ball = Fire({0.2f, 0, 0}, target, false);
  ball->transform()->SetPosition({0.2f, 0, 0});
  ball->OnCallBackTriggerEnter(a);
  ball->OnCallBackTriggerEnter(b);
  ball->OnCallBackTriggerEnter(a);
  scene.RunFor(0.1f);
  EXPECT_EQ(Hits(), 2);
  EXPECT_EQ(ball->_hitList.size(), 2u);
}

TEST_F(FireBallTest, EndsAtTheTargetsCentreOrAfterItsLife) {
  struct Case {
    const char* what;
    float targetX;
    bool destroy;
    float earliest, latest;
  };
  // A dead target (no body left) 6 units away is reached after 0.2 s of flight; one 60 away is not
  // reached before the 1.5 s timer; a destroyed one leaves the ball where it is until the timer.
  for (const Case& c : {Case{"dead, near", 6, false, 0.18f, 0.26f}, Case{"dead, far", 60, false, 1.48f, 1.54f},
                        Case{"destroyed", 6, true, 1.48f, 1.54f}}) {
    Entity* target = Unit(eTeamType::Enemy, {c.targetX, 0, 0}, -1.0f);
    target->_stats._hp = 0;
    FX_FireBall* ball = Fire({0, 0, 0}, target, true);
    if (c.destroy) engine::SceneObject::DestroyImmediate(target->gameObject());
    const float t = SecondsToEnd(ball, 2.0f);
    EXPECT_GE(t, c.earliest) << c.what;
    EXPECT_LE(t, c.latest) << c.what;
    if (c.destroy) {
      EXPECT_EQ(ball->transform()->position(), Vector3(0, 0, 0)) << c.what;
    }
  }
}

TEST_F(FireBallTest, ANewInitKillsTheOldTimerAndACancelReturnsIt) {
  Entity* target = Unit(eTeamType::Enemy, {200, 0, 0});
  FX_FireBall* ball = Fire({0, 0, 0}, target, false);
  scene.RunFor(1.0f);
  ball->Init(caster, target, -1, 1.0f, false);
  scene.RunFor(1.0f);
  EXPECT_TRUE(ball->gameObject()->activeSelf()) << "the first life's timer was killed";
  EXPECT_GE(SecondsToEnd(ball, 0.6f), 0.0f);

  // The caster's clean-up: deactivated first, then cancelled; the ball is free again and never explodes.
  ball = Fire({0, 0, 0}, target, false);
  const size_t free = scene.objectPool->GetPoolItem(FX_FireBall::kPoolName)->poolList.size();
  ball->gameObject()->SetActive(false);
  ball->RemoveObject();
  EXPECT_EQ(scene.objectPool->GetPoolItem(FX_FireBall::kPoolName)->poolList.size(), free + 1);
  EXPECT_FALSE(engine::tween::IsTweening(FxCommon::TweenId(FxCommon::kTagFireBall, *ball)));
  scene.RunFor(2.0f);
  EXPECT_EQ(Hits(), 0);
}

}  // namespace
