// The fire tornado, a unit of kind Skill that chases random enemies and hits what is inside it, and the
// spinning fire breath.
#include "battle/effects/FX_FireTornado.h"

#include <gtest/gtest.h>

#include <cmath>

#include "battle/BattleLog.h"
#include "battle/effects/FX_FireBreath.h"
#include "battle/units/MNEntity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "testing/BattleScene.h"
#include "testing/FireEffects.h"

namespace {

using engine::Vector3;
using kelvaris::testing::BattleScene;

// A million hit points outlast the hits of these tests, so a unit dies only where a test sets _hp
// to 0.
Entity* Unit(eTeamType team, Vector3 at) {
  Entity* u = BattleScene::AddUnit<Entity>(team, eUnitType::Unit, at);
  u->_stats._hpMax = 1000000;
  u->_stats._hp = 1000000;
  u->_curState = eState::Freeze;
  return u;
}

float Distance(Vector3 a, Vector3 b) { return std::hypot(a.x - b.x, a.y - b.y); }

// The caster stands at the origin with 1000 damage, so a tornado with factor 1.0 takes 1000 per
// hit.
class FireTornadoTest : public ::testing::Test {
 protected:
  FireTornadoTest() {
    kelvaris::testing::UseFireEffects(scene);
    caster = Unit(eTeamType::My, {0, 0, 0});
    caster->_stats._damage = 1000;
  }
  // Both values are written before Init: the thunder flag because Init reads it to choose the end
  // time, the gathered time because a reused tornado would otherwise keep its old one. Clearing
  // the log last makes the hit counts start with this run.
  FX_FireTornado* Tornado(bool thunder = false, float attackCool = 0.0f) {
    engine::SceneObject* obj = scene.objectPool->PopFromPool(FX_FireTornado::kPoolName);
    obj->transform()->SetPosition(caster->GetCenterPosition());
    auto* tornado = obj->GetComponent<FX_FireTornado>();
    if (tornado) {
      tornado->_isThunder = thunder;
      tornado->_attackCool = attackCool;
    }
    obj->SetActive(true);
    tornado = obj->GetComponent<FX_FireTornado>();
    if (tornado) tornado->Init(caster, 1.0f, 2.5f);
    BattleLog::Clear();
    return tornado;
  }
  // Steps frame by frame until the object is off, so the result is exact to about one frame. The 5
  // s limit turns a tornado that never returns into a failed time check instead of an endless
  // loop.
  float SecondsToEnd(FX_FireTornado* tornado) {
    float t = 0.0f;
    while (tornado->gameObject()->activeSelf() && t < 5.0f) {
      scene.Step();
      t += BattleScene::kFrame;
    }
    return t;
  }

  BattleScene scene;
  Entity* caster = nullptr;
};

TEST_F(FireTornadoTest, IsASkillUnitOutsideTheRegistryAndLastsItsDurationPlusALinger) {
  FX_FireTornado* tornado = Tornado();
  ASSERT_NE(tornado, nullptr);
  EXPECT_EQ(tornado->GetUnitType(), eUnitType::Skill);
  EXPECT_FALSE(scene.entities->IsListed(tornado, scene.entities->_myEntityList));
  EXPECT_FALSE(scene.entities->IsListed(tornado, scene.entities->_enemyEntityList));
  // Just past the 2.5 s duration: the chase and the attacks are over, while the 1.1 s linger keeps
  // the object active until 3.6 s.
  scene.RunFor(2.52f);
  EXPECT_FALSE(tornado->_isUpdate);
  EXPECT_TRUE(tornado->gameObject()->activeSelf());
  EXPECT_NEAR(2.52f + SecondsToEnd(tornado), 3.6f, 0.03f);

  tornado = Tornado(true);
  EXPECT_NEAR(SecondsToEnd(tornado), 2.5f, 0.03f);

  // Switched off by the caster's clean-up: its timers still give it back at 3.6 s.
  tornado = Tornado();
  // Counted while this tornado is out of the pool, so its return must add exactly one.
  const size_t free = scene.objectPool->GetPoolItem(FX_FireTornado::kPoolName)->poolList.size();
  scene.RunFor(0.5f);
  tornado->gameObject()->SetActive(false);
  // 0.5 s and 3.2 s make 3.7 s, just past the expected return at 3.6 s.
  scene.RunFor(3.2f);
  EXPECT_EQ(scene.objectPool->GetPoolItem(FX_FireTornado::kPoolName)->poolList.size(), free + 1);
}

TEST_F(FireTornadoTest, HitsWhatIsInsideAndAReusedOneMayAttackEarly) {
  Entity* inside = Unit(eTeamType::Enemy, {0.5f, 0, 0});
  // Gathered time left from an earlier use: the first attack comes in the first frame.
  FX_FireTornado* tornado = Tornado(false, FX_FireTornado::kAttackCoolMax - 0.001f);
  // One frame adds more than the missing 0.001 s, so the timer reaches its interval and a single
  // hit lands.
  scene.Step();
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Hit), 1);
  // The timer restarted from 0, so 0.32 s is enough for one more attack, while a third would need
  // about 0.6 s in all.
  scene.RunFor(FX_FireTornado::kAttackCoolMax + 0.02f);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Hit), 2);
  EXPECT_EQ(inside->GetHp(), 1000000 - 2000);
  (void)tornado;
}

TEST_F(FireTornadoTest, ChasesOneRandomEnemyUntilItDiesAndStandsStillWithoutOne) {
  // No enemy: it stays where it is.
  FX_FireTornado* tornado = Tornado();
  const Vector3 start = tornado->transform()->position();
  // Without a target the step returns before it moves the node, so the position must match
  // exactly.
  scene.RunFor(0.5f);
  EXPECT_EQ(tornado->transform()->position(), start);

  // The pick is random, so either enemy is accepted. Both stand 20 units away, far outside the
  // circle of 1.5, and the tornado covers only about 1.5 units in the half second below, so
  // neither is hit.
  Entity* a = Unit(eTeamType::Enemy, {20, 0, 0});
  Entity* b = Unit(eTeamType::Enemy, {-20, 0, 0});
  scene.Step();
  Entity* first = tornado->GetTargetEntity();
  ASSERT_TRUE(first == a || first == b);
  // Measured after the first step, which already moved the tornado, so only the next 0.5 s counts:
  // 3 units a second give 1.5 units.
  const float before = Distance(tornado->transform()->position(), first->GetCenterPosition());
  scene.RunFor(0.5f);
  EXPECT_EQ(tornado->GetTargetEntity(), first);
  EXPECT_NEAR(before - Distance(tornado->transform()->position(), first->GetCenterPosition()),
              FX_FireTornado::kMoveSpeed * 0.5f, 0.05f);
  EXPECT_EQ(tornado->transform()->eulerAngles().z, 0.0f) << "it faces 0 after each step";

  // Dead and out of the registry, as a dying monster leaves it.
  first->_stats._hp = 0;
  // Zero hit points make the tornado drop its target; leaving the registry keeps the random pick
  // from returning the dead unit, so the other enemy is the only choice.
  scene.entities->IRemove(first);
  scene.Step();
  EXPECT_EQ(tornado->GetTargetEntity(), first == a ? b : a);
}

TEST(FireBreath, TurnsItsRootFiveThousandDegreesInOneSecondLinear) {
  BattleScene scene;
  engine::SceneObject* obj = engine::SceneObject::Create("FireBreath");
  // Off while it is built and during the step below, so the turn starts at the later switch-on.
  obj->SetActive(false);
  FX_FireBreath::Build(*obj);
  auto* breath = obj->GetComponent<FX_FireBreath>();
  scene.Step();
  obj->SetActive(true);
  // 1250° at a quarter second is 170° on the dial; 5000° at the end is 320°.
  scene.Step(0.25f);
  EXPECT_NEAR(breath->_tsFxRoot->localEulerAngles().z, 170.0f, 0.5f);
  // 1.05 s in total, past the end of the turn, so this reads the angle it rests at.
  scene.Step(0.8f);
  EXPECT_NEAR(breath->_tsFxRoot->localEulerAngles().z, 320.0f, 0.5f);
  // Shown again: it turns from none again.
  obj->SetActive(false);
  obj->SetActive(true);
  // Read before any step: the enable itself must put the angle back to 0.
  EXPECT_NEAR(breath->_tsFxRoot->localEulerAngles().z, 0.0f, 0.5f);
  scene.Step(0.02f);
  // 0.02 s at 5000° a second is 100°, so the new turn runs at the full rate.
  EXPECT_NEAR(breath->_tsFxRoot->localEulerAngles().z, 100.0f, 0.5f);
}

}  // namespace
