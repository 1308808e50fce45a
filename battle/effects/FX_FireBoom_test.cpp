// The fire boom: the field-wide blast 1.25 s after Init, and the enhanced form's 7.2 s burning field.
#include "battle/effects/FX_FireBoom.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/effects/ColliderAttack.h"
#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "testing/BattleScene.h"
#include "testing/FireEffects.h"

namespace {

using engine::Vector3;
using engine::audio::AudioEvent;
using engine::audio::AudioSink;
using kelvaris::testing::BattleScene;

// Frozen and with far more hit points than a whole burn takes away, so the unit stays in place and
// lives to be hit to the end.
Entity* Unit(eTeamType team, Vector3 at) {
  Entity* u = BattleScene::AddUnit<Entity>(team, eUnitType::Unit, at);
  u->_stats._hpMax = 100000000;
  u->_stats._hp = 100000000;
  u->_curState = eState::Freeze;
  return u;
}

class FireBoomTest : public ::testing::Test {
 protected:
  FireBoomTest() {
    kelvaris::testing::UseFireEffects(scene);
    kelvaris::testing::UseEffectSound();
    caster = Unit(eTeamType::My, {-45, 0, 0});
    caster->_stats._damage = 1000;
    // All three lie within the radius of 100 around the origin, at distances of 30, about 30.4 and
    // 8, on different sides of it.
    for (Vector3 at : {Vector3(30, 0, 0), Vector3(-30, 5, 0), Vector3(0, -8, 0)}) {
      enemies.push_back(Unit(eTeamType::Enemy, at));
    }
    // An ally inside the circle, there to show that the caster's own side is spared.
    mate = Unit(eTeamType::My, {10, 0, 0});
  }
  FX_FireBoom* Boom(bool enhanced, float factor) {
    const std::string_view name = enhanced ? FX_FireBoom::kEnhancedPoolName : FX_FireBoom::kPoolName;
    engine::SceneObject* obj = kelvaris::Util::StartFX(caster->GetPosition(), name, 1.0f, 1, nullptr);
    auto* boom = obj->GetComponent<FX_FireBoom>();
    boom->Init(caster, factor, enhanced);
    // Nothing of this boom is lost here, since its blast is still 1.25 s away.
    BattleLog::Clear();
    return boom;
  }
  // Damage of every hit, per target ordinal.
  static std::map<int32_t, std::vector<int64_t>> HitsByTarget() {
    // A unit that was not hit gets no entry, so the size of the map is the number of units struck.
    std::map<int32_t, std::vector<int64_t>> out;
    for (const BattleLog::Record& r : BattleLog::Records()) {
      if (r.kind == BattleLog::Kind::Hit) out[r.b].push_back(r.value);
    }
    return out;
  }
  // A field that went back to its pool no longer counts; the checks for 0 rely on that.
  static int LiveAreaAttacks() { return static_cast<int>(engine::FindObjectsOfType<ColliderAttack>().size()); }

  BattleScene scene;
  Entity* caster = nullptr;
  std::vector<Entity*> enemies;
  Entity* mate = nullptr;
};

TEST_F(FireBoomTest, NormalBoomHitsEveryOpposingUnitOnceWhereverTheCasterStands) {
  // Damage 1000 times the factor 2 gives 2000; the expected 6000 leaves a factor of 3 to the set
  // bonus.
  scene.data->_setItemCntDic[eSkillType::FireBoom] = 4;
  FX_FireBoom* boom = Boom(false, 2.0f);
  EXPECT_EQ(AudioSink::Current().Count(FX_FireBoom::kSound, AudioEvent::Kind::OneShot), 1);
  EXPECT_FALSE(caster->_isEnhanceSkillPlaying);
  // Stops 0.05 s short of the blast; the next second takes the clock to 2.2 s, well past it.
  scene.RunFor(1.2f);
  EXPECT_TRUE(HitsByTarget().empty());
  scene.RunFor(1.0f);
  const auto hits = HitsByTarget();
  ASSERT_EQ(hits.size(), 3u) << BattleLog::Dump();
  for (const auto& [target, damages] : hits) EXPECT_EQ(damages, (std::vector<int64_t>{6000})) << target;
  EXPECT_EQ(mate->GetHp(), mate->GetMaxHp());
  // Its template gives it back.
  scene.RunFor(FX_FireBoom::kLife);
  // About 5.2 s after Init, beyond the normal form's life of 3 s.
  EXPECT_FALSE(boom->gameObject()->activeSelf());
}

TEST_F(FireBoomTest, EnhancedBoomReHitsWithOneDamageForItsBurnThenEndsItself) {
  caster->_stats._criticalPer = 50;  // one roll for the whole field, copied to every re-hit
  FX_FireBoom* boom = Boom(true, 1.0f);
  EXPECT_EQ(AudioSink::Current().Count(FX_FireBoom::kEnhancedSound, AudioEvent::Kind::OneShot), 1);
  EXPECT_TRUE(caster->_isEnhanceSkillPlaying);
  // The burn ends at 1.25 + 7.2 = 8.45 s. This stops at 8.35 s with the field still alive, and the
  // next step at 8.55 s with it gone.
  scene.RunFor(FX_FireBoom::kBlastDelay + FX_FireBoom::kBurnTime - 0.1f);
  EXPECT_TRUE(caster->_isEnhanceSkillPlaying);
  EXPECT_EQ(LiveAreaAttacks(), 1);
  scene.RunFor(0.2f);
  EXPECT_FALSE(caster->_isEnhanceSkillPlaying);
  EXPECT_FALSE(boom->gameObject()->activeSelf());
  EXPECT_EQ(LiveAreaAttacks(), 0);

  const auto hits = HitsByTarget();
  ASSERT_EQ(hits.size(), 3u);
  std::set<int64_t> damages;
  std::set<size_t> counts;
  for (const auto& [target, list] : hits) {
    // A re-hit 0.2 s after the last one, seen at the next frame: about one every 0.22 s at 50 frames a second.
    EXPECT_GE(list.size(), 32u) << target;
    // 7.2 / 0.2 = 36 intervals plus a hit at the start give the ceiling of 37; at 0.22 s per hit
    // it is 7.2 / 0.22, about 32.7, near the floor.
    EXPECT_LE(list.size(), 37u) << target;
    counts.insert(list.size());
    damages.insert(list.begin(), list.end());
  }
  EXPECT_EQ(counts.size(), 1u) << "every unit as often";
  // With a critical roll for each hit, the 96 or more hits would very likely show two different
  // values.
  EXPECT_EQ(damages.size(), 1u);
  BattleLog::Clear();
  scene.RunFor(1.0f);
  EXPECT_TRUE(HitsByTarget().empty());
}

TEST_F(FireBoomTest, BoomCancelledBeforeItsBlastNeverBlasts) {
  // Both forms are cancelled at 1.0 s, while the blast timer still runs; the second after that
  // passes the moment it would have fired.
  for (bool enhanced : {false, true}) {
    FX_FireBoom* boom = Boom(enhanced, 1.0f);
    scene.RunFor(1.0f);
    // Hidden first and removed after, so the removal has to work on an inactive object.
    boom->gameObject()->SetActive(false);
    boom->RemoveObject();
    EXPECT_FALSE(caster->_isEnhanceSkillPlaying);
    scene.RunFor(1.0f);
    EXPECT_TRUE(HitsByTarget().empty()) << enhanced;
  }
  // Cancelled while burning: the field goes back with it.
  FX_FireBoom* boom = Boom(true, 1.0f);
  // 0.75 s into the burn, so there is a live field to take back.
  scene.RunFor(2.0f);
  ASSERT_EQ(LiveAreaAttacks(), 1);
  boom->gameObject()->SetActive(false);
  boom->RemoveObject();
  EXPECT_EQ(LiveAreaAttacks(), 0);
  EXPECT_FALSE(caster->_isEnhanceSkillPlaying);
  BattleLog::Clear();
  scene.RunFor(1.0f);
  EXPECT_TRUE(HitsByTarget().empty());
}

}  // namespace
