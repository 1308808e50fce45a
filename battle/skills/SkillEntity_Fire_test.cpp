// The fire family's cast routines: how many effects of which name each cast spawns, when, where, with
// which sound, and when it pays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/effects/FX_FireMeteor.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"
#include "testing/FireEffects.h"

namespace {

using engine::Vector3;
using engine::audio::AudioEvent;
using engine::audio::AudioSink;
using kelvaris::testing::BattleScene;

// Each test arranges a hero that cannot act by itself, gives it mana and usually a target, and
// casts through the caster's OnSkill. The results are read back from the caster's list of spawned
// objects, its mana and the sounds played. A cast with force set skips the gate and the payment,
// so the tests compare both kinds. Effects that leave on a timer appear only as the scene's time
// is run on, and the list has to be emptied between casts that are counted separately.
class FireSkillsTest : public ::testing::Test {
 protected:
  FireSkillsTest() {
    kelvaris::testing::UseFireEffects(scene);
    kelvaris::testing::UseEffectSound();
    hero = Frozen(eTeamType::My, eUnitType::Hero, {0, 0, 0});
    caster = hero->GetSkillEntity();
    caster->_skillStats._manaSpeed = 0.0f;  // mana moves only where a cast moves it
    // The tests fill the mana up to 1000, and the maximum is set to match.
    caster->_skillStats._maxMana = 1000.0f;
  }
  // Current and maximum hit points are set together, so the unit starts at full health. The freeze
  // state keeps it from acting while the scene runs.
  static Entity* Frozen(eTeamType team, eUnitType type, Vector3 at, int64_t hp = 1000000) {
    Entity* unit = BattleScene::AddUnit<Entity>(team, type, at);
    unit->_stats._hpMax = hp;
    unit->_stats._hp = hp;
    unit->_curState = eState::Freeze;
    return unit;
  }
  // Each call adds a new enemy and points the hero at it. Enemies from earlier calls stay in the
  // scene unless a test removes them.
  Entity* Target(Vector3 at, int64_t hp = 1000000) {
    Entity* target = Frozen(eTeamType::Enemy, eUnitType::Unit, at, hp);
    hero->_target = target;
    return target;
  }
  // Reads the price from the same row and player data as the cast does, so the expectations hold
  // when the table changes.
  int32_t Cost(eSkillType type) const { return scene.spec->GetSpecSkillData(type)->GetNeedManaa(scene.data); }
  void SetMana(float mana) { caster->_skillStats._mana = mana; }
  // Names of the recorded objects, in spawn order (empty for an entry without an object).
  std::vector<std::string> Recorded() const {
    std::vector<std::string> out;
    for (const MNPoolHandle& held : caster->spawnedSkillObjects) {
      const engine::SceneObject* obj = held.get();
      out.push_back(obj ? obj->name() : "");
    }
    return out;
  }
  // The count runs from the start of the test. An unchanged number after a second cast therefore
  // means that this cast was silent.
  static int Sounds(std::string_view clip) { return AudioSink::Current().Count(clip, AudioEvent::Kind::OneShot); }

  BattleScene scene;
  // Both pointers refer to objects living in the scene and own nothing.
  Entity* hero = nullptr;
  SkillEntity* caster = nullptr;
};

TEST_F(FireSkillsTest, FireBallsLeaveOneEvery80MsAndSkipAMomentWithoutTarget) {
  // Five without relic 7; the target gone after the second ball, the other three find none. Forced: free.
  Entity* target = Target({12, 0, 0});
  SetMana(1000);
  caster->OnSkill(eSkillType::FireBall, true);
  EXPECT_EQ(Sounds("kv_sfx_ingame_skill_bomb_arrow"), 1);
  // Balls 0 and 1 leave at 0 and 0.08 s. The others are due at 0.16, 0.24 and 0.32 s, after the
  // target is removed.
  scene.RunFor(0.1f);
  target->RemoveEntity(true);
  scene.RunFor(0.5f);
  EXPECT_EQ(Recorded(), std::vector<std::string>(2, "FX_FireBall"));
  EXPECT_EQ(caster->GetMana(), 1000);

  // Nine with relic 7; ball i leaves at i × 0.08 s: eight by 0.6 s, the ninth at 0.64 s.
  scene.withRelic(7);
  // Without this the two balls of the forced cast would be counted with the nine of the next one.
  caster->spawnedSkillObjects.clear();
  Target({12, 0, 0});
  caster->OnSkill(eSkillType::FireBall, false);
  EXPECT_EQ(caster->GetMana(), 1000 - Cost(eSkillType::FireBall));
  scene.RunFor(0.6f);
  EXPECT_EQ(caster->spawnedSkillObjects.size(), 8u);
  scene.RunFor(0.06f);
  EXPECT_EQ(Recorded(), std::vector<std::string>(9, "FX_FireBall"));
}

TEST_F(FireSkillsTest, ForcedMeteorWithoutTargetFallsOnTheUnitItself) {
  hero->transform()->SetPosition({3, 2, 0});
  SetMana(0);
  caster->OnSkill(eSkillType::FireMeteor, false);
  EXPECT_TRUE(caster->spawnedSkillObjects.empty()) << "the gate wants a target";
  caster->OnSkill(eSkillType::FireMeteor, true);
  ASSERT_EQ(Recorded(), std::vector<std::string>{"FX_FireMeteor"});
  // The refused cast returns before it plays anything, so this one sound belongs to the forced
  // cast.
  EXPECT_EQ(Sounds("kv_sfx_ingame_skill_meteor"), 1);
  auto* meteor = caster->spawnedSkillObjects[0].get()->GetComponent<FX_FireMeteor>();
  EXPECT_EQ(meteor->transform()->position(), Vector3(3, 2, 0));
  // The end point equals the unit's own position because the unit stands in for the missing
  // target.
  EXPECT_EQ(meteor->_endPos, Vector3(3, 2, 0));
}

TEST_F(FireSkillsTest, EnhancedOrbSpawnsFourWithItsSoundAForcedOneASilentOrb) {
  // Six set items make an unforced orb cast the enhanced one. The forced cast further down stays
  // plain with the same six.
  scene.data->_setItemCntDic[eSkillType::FireOrb] = 6;
  Target({8, 0, 0});
  SetMana(1000);
  caster->OnSkill(eSkillType::FireOrb, false);
  EXPECT_EQ(Recorded(), std::vector<std::string>(4, "FX_FireOrb2"));
  EXPECT_EQ(Sounds("kv_sfx_ingame_ultraskill_fireball_0"), 1);
  EXPECT_TRUE(hero->_isEnhanceSkillPlaying);
  EXPECT_EQ(caster->GetMana(), 1000 - Cost(eSkillType::FireOrb));

  // Takes the four enhanced orbs off the list, so the single forced orb is its one entry.
  caster->RemoveAllSpawnedSkill();
  caster->OnSkill(eSkillType::FireOrb, true);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"FX_FireOrb"});
  // Still one: a plain orb plays no sound here, and the enhanced sound is not repeated.
  EXPECT_EQ(Sounds("kv_sfx_ingame_ultraskill_fireball_0"), 1);
  EXPECT_FALSE(hero->_isEnhanceSkillPlaying);
}

TEST_F(FireSkillsTest, BoomPaysOnlyOnceItsEffectExists) {
  Target({8, 0, 0});
  SetMana(1000);
  caster->OnSkill(eSkillType::FireBoom, false);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"FX_FireBoom"});
  EXPECT_EQ(caster->GetMana(), 1000 - Cost(eSkillType::FireBoom));

  caster->RemoveAllSpawnedSkill();
  scene.data->_setItemCntDic[eSkillType::FireBoom] = 6;
  SetMana(1000);
  caster->OnSkill(eSkillType::FireBoom, false);
  EXPECT_EQ(Recorded(), std::vector<std::string>{"FX_FireBoom2"});
  EXPECT_TRUE(hero->_isEnhanceSkillPlaying);
  caster->RemoveAllSpawnedSkill();

  // A pool copy without its effect: nothing is recorded and nothing is paid.
  auto item = scene.objectPool->GetPoolItem("FX_FireBoom2");
  // The good copies waiting in the pool have to go first, or the next cast could be served one of
  // them instead of the bare object.
  for (const engine::Ref<engine::SceneObject>& copy : item->poolList) {
    if (engine::SceneObject* obj = copy.get()) engine::SceneObject::DestroyImmediate(obj);
  }
  // The list would otherwise keep entries for the destroyed copies.
  item->poolList.clear();
  // The empty builder adds no component, so the spawn helper finds no boom effect, hands the
  // object back and returns null. The cast then ends before it reaches the payment.
  scene.AddTemplate(*scene.objectPool, "FX_FireBoom2", [](engine::SceneObject&) {});
  SetMana(1000);
  caster->OnSkill(eSkillType::FireBoom, false);
  EXPECT_TRUE(Recorded().empty());
  EXPECT_EQ(caster->GetMana(), 1000);
}

TEST_F(FireSkillsTest, TwoTornadosWithRelic11FromTheUnitsCentre) {
  scene.withRelic(11);
  Target({8, 0, 0});
  SetMana(1000);
  caster->OnSkill(eSkillType::FireTornado, false);
  EXPECT_EQ(Recorded(), std::vector<std::string>(2, "FX_FireTornado"));
  EXPECT_EQ(Sounds("kv_sfx_ingame_skill_tornado"), 1);
  // Positions are compared before any time runs, while the tornados are still where they were
  // spawned.
  for (const MNPoolHandle& held : caster->spawnedSkillObjects) {
    EXPECT_EQ(held.get()->transform()->position(), hero->GetCenterPosition());
  }
  // Each stays its 2.5 s and 1.1 s more.
  scene.RunFor(3.55f);
  // The end lies at 2.5 + 1.1 = 3.6 s, between the two checks at 3.55 s and 3.65 s.
  EXPECT_TRUE(caster->spawnedSkillObjects[1].get()->activeSelf());
  scene.RunFor(0.1f);
  EXPECT_FALSE(caster->spawnedSkillObjects[0].get()->activeSelf());
  EXPECT_FALSE(caster->spawnedSkillObjects[1].get()->activeSelf());
}

TEST_F(FireSkillsTest, KillingFireDashCastsAMeteorWithRelic10) {
  // The round without the relic has to come first, since the relic stays equipped once it is
  // given.
  for (bool relic : {false, true}) {
    if (relic) scene.withRelic(10);
    caster->spawnedSkillObjects.clear();
    // With a single hit point the dash is sure to kill, which both the refund and the meteor
    // depend on.
    Target({5, 0, 0}, 1);
    SetMana(1000);
    caster->OnSkill(eSkillType::FireDash, false);
    scene.RunFor(0.3f);
    EXPECT_EQ(caster->GetMana(), 1000) << "a kill refunds the dash";
    int meteors = 0;
    // Counts by name, so anything else the dash may record does not disturb the result.
    for (const std::string& name : Recorded()) meteors += name == "FX_FireMeteor" ? 1 : 0;
    EXPECT_EQ(meteors, relic ? 1 : 0);
  }
}

}  // namespace
