// The fire orb (drifting with arrows, or circling its caster with enhanced balls), its fire arrow and
// the visual fire spear.
#include "battle/effects/FX_FireOrb.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/effects/FX_FireBall.h"
#include "battle/effects/FX_FireOrbArrow.h"
#include "battle/effects/FX_FireSpear.h"
#include "battle/effects/FxCommon.h"
#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "testing/BattleScene.h"
#include "testing/FireEffects.h"

namespace {

using engine::Vector3;
using engine::audio::AudioEvent;
using engine::audio::AudioSink;
using kelvaris::testing::BattleScene;

Entity* Unit(eTeamType team, Vector3 at) {
  Entity* u = BattleScene::AddUnit<Entity>(team, eUnitType::Unit, at);
  u->_stats._hpMax = 1000000;
  u->_stats._hp = 1000000;
  u->_curState = eState::Freeze;
  return u;
}

std::vector<int64_t> HitDamages() {
  std::vector<int64_t> out;
  for (const BattleLog::Record& r : BattleLog::Records()) {
    if (r.kind == BattleLog::Kind::Hit) out.push_back(r.value);
  }
  return out;
}

class FireOrbTest : public ::testing::Test {
 protected:
  FireOrbTest() {
    kelvaris::testing::UseFireEffects(scene);
    kelvaris::testing::UseEffectSound();
    caster = Unit(eTeamType::My, {0, 0, 0});
    caster->_stats._damage = 1000;
  }
  template <class T>
  T* Pop(std::string_view name, Vector3 at = {}) {
    engine::SceneObject* obj = kelvaris::Util::StartFX(at, name, 1.0f, 1, nullptr);
    return obj ? obj->GetComponent<T>() : nullptr;
  }
  // Copies out of their pool (active).
  template <class T>
  static int Live() {
    return static_cast<int>(engine::FindObjectsOfType<T>().size());
  }

  BattleScene scene;
  Entity* caster = nullptr;
};

TEST_F(FireOrbTest, EnhancedOrbCirclesAndShootsTheFirstFrameAnEnemyExists) {
  auto* orb = Pop<FX_FireOrb>(FX_FireOrb::kEnhancedPoolName);
  ASSERT_NE(orb, nullptr);
  orb->Init(caster, nullptr, 1.0f, true);
  EXPECT_TRUE(caster->_isEnhanceSkillPlaying);
  EXPECT_GE(orb->_moveSpeed2, 3.5f);
  EXPECT_LE(orb->_moveSpeed2, 5.0f);
  EXPECT_GE(orb->_angle, 100.0f);
  EXPECT_LE(orb->_angle, 300.0f);

  // No enemy: the time gathers, nothing is shot, and the orb stays near its caster.
  for (int i = 0; i < 50; ++i) {
    scene.Step();
    const Vector3 p = orb->transform()->position();
    ASSERT_LT(std::sqrt(p.x * p.x + p.y * p.y), 6.0f) << "frame " << i;
  }
  EXPECT_GT(orb->_randArrowCool, orb->_randArrowCoolMax);
  EXPECT_EQ(Live<FX_FireBall>(), 0);

  // An enemy appears: the very next frame shoots an enhanced ball of 3.5 times the caster's hit, tripled
  // above 3 FireOrb set items.
  scene.data->_setItemCntDic[eSkillType::FireOrb] = 4;
  Entity* enemy = Unit(eTeamType::Enemy, {4, 0, 0});
  BattleLog::Clear();
  scene.Step();
  EXPECT_EQ(orb->_randArrowCool, 0.0f);
  EXPECT_EQ(Live<FX_FireBall>(), 1);
  scene.RunFor(0.4f);
  const std::vector<int64_t> damages = HitDamages();
  ASSERT_FALSE(damages.empty());
  EXPECT_EQ(damages.front(), 10500);
  EXPECT_LT(enemy->GetHp(), 1000000);

  // Cancelled by the clean-up: flag cleared, back in its own pool through its template.
  orb->RemoveObject();
  EXPECT_FALSE(caster->_isEnhanceSkillPlaying);
  EXPECT_FALSE(orb->gameObject()->activeSelf());
}

TEST_F(FireOrbTest, EnhancedBallWithoutTheSetBonusDealsThreeAndAHalfTimes) {
  Unit(eTeamType::Enemy, {3, 0, 0});
  auto* orb = Pop<FX_FireOrb>(FX_FireOrb::kEnhancedPoolName);
  orb->_randArrowCool = orb->_randArrowCoolMax;
  orb->Init(caster, nullptr, 1.0f, true);
  BattleLog::Clear();
  scene.RunFor(0.4f);
  const std::vector<int64_t> damages = HitDamages();
  ASSERT_FALSE(damages.empty());
  EXPECT_EQ(damages.front(), 3500);
  // Its disable step clears the caster's flag too.
  caster->_isEnhanceSkillPlaying = true;
  orb->gameObject()->SetActive(false);
  EXPECT_FALSE(caster->_isEnhanceSkillPlaying);
}

TEST_F(FireOrbTest, NormalOrbDriftsAndShedsArrowsKeepingItsGatheredTime) {
  auto* orb = Pop<FX_FireOrb>(FX_FireOrb::kPoolName);
  // Time gathered in an earlier use is kept: the first arrow leaves in the first frame.
  orb->_randArrowCool = orb->_randArrowCoolMax - 0.001f;
  orb->Init(caster, nullptr, 1.0f, false);
  EXPECT_FALSE(caster->_isEnhanceSkillPlaying);
  const Vector3 start = orb->transform()->position();
  scene.Step();
  EXPECT_EQ(Live<FX_FireOrbArrow>(), 1);
  EXPECT_EQ(AudioSink::Current().Count(FX_FireOrbArrow::kShotSound, AudioEvent::Kind::OneShot), 1);
  scene.RunFor(1.0f - BattleScene::kFrame);
  const Vector3 end = orb->transform()->position();
  const float moved = std::sqrt((end.x - start.x) * (end.x - start.x) + (end.y - start.y) * (end.y - start.y));
  EXPECT_NEAR(moved, 5.0f, 0.01f) << "5 units a second in a straight line";
  // 1 s at one arrow per 0.4 s after the first: 3 in all, none back yet (each lives 1.5 s).
  EXPECT_EQ(Live<FX_FireOrbArrow>(), 3);
}

TEST_F(FireOrbTest, ArrowReturnsUnexplodedOrBlastsOnceAtItsFirstContact) {
  // Nothing in its way: back in its pool at 1.5 s, nobody hit.
  auto* arrow = Pop<FX_FireOrbArrow>(FX_FireOrbArrow::kPoolName);
  FxCommon::SetFacing(*arrow->transform(), 90);  // toward -x, away from everyone
  arrow->Init(caster, 1.0f);
  BattleLog::Clear();
  scene.RunFor(1.48f);
  EXPECT_TRUE(arrow->gameObject()->activeSelf());
  scene.RunFor(0.04f);
  EXPECT_FALSE(arrow->gameObject()->activeSelf());
  EXPECT_TRUE(HitDamages().empty());

  // Toward two enemies close together: one blast of radius 1.5 hits both once, and its timer is gone.
  Entity* a = Unit(eTeamType::Enemy, {3, 0, 0});
  Entity* b = Unit(eTeamType::Enemy, {4, 0.5f, 0});
  Unit(eTeamType::Enemy, {8, 0, 0});  // out of the blast
  arrow = Pop<FX_FireOrbArrow>(FX_FireOrbArrow::kPoolName);
  FxCommon::SetFacing(*arrow->transform(), 270);  // toward +x
  arrow->Init(caster, 2.0f);
  ASSERT_TRUE(scene.RunUntil([&] { return !arrow->gameObject()->activeSelf(); }, 1.0f));
  EXPECT_FALSE(engine::tween::IsTweening(FxCommon::TweenId(FxCommon::kTagFireOrbArrow, *arrow)));
  EXPECT_EQ(AudioSink::Current().Count(FX_FireOrbArrow::kBlastSound, AudioEvent::Kind::OneShot), 1);
  scene.RunFor(0.1f);
  EXPECT_EQ(HitDamages(), (std::vector<int64_t>{2000, 2000}));
  EXPECT_EQ(a->GetHp(), 1000000 - 2000);
  EXPECT_EQ(b->GetHp(), 1000000 - 2000);
}

TEST_F(FireOrbTest, SpearFacesItsTargetFliesStraightAndIsReturnedByItsTemplate) {
  Entity* target = Unit(eTeamType::Enemy, {0, 10, 0});
  auto* spear = Pop<FX_FireSpear>(FX_FireSpear::kPoolName);
  ASSERT_NE(spear, nullptr);
  spear->Init(caster, target);
  BattleLog::Clear();
  scene.Step(0.1f);
  EXPECT_NEAR(spear->transform()->position().y, 3.7f, 1e-4f);
  EXPECT_NEAR(spear->transform()->position().x, 0.0f, 1e-4f);
  scene.RunFor(FX_FireSpear::kLife);
  EXPECT_FALSE(spear->gameObject()->activeSelf());
  EXPECT_TRUE(HitDamages().empty());
}

}  // namespace
