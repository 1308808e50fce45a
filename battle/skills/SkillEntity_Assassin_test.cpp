// The assassin cast routines of the skill caster: knife blades and their repeat, the spear, the daggers,
// the clones and the blow.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "battle/effects/FX_AssassinProjectile.h"
#include "battle/effects/FX_RollSlash.h"
#include "battle/effects/FxCommon.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/Entity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/MNEntity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/num/Num.h"
#include "flow/MNUpdate.h"
#include "framework/MNObjectPool.h"
#include "framework/PushObject.h"
#include "testing/FxStage.h"

namespace {

using engine::Vector3;
using kelvaris::testing::BattleScene;
using kelvaris::testing::FxStage;
using kelvaris::testing::HitProbe;

// Where, when and how each watched effect appeared: the time of its enable, the rest after its set-up (at
// the end of the first frame it runs).
struct Spawned {
  std::string name;
  double time = 0.0;
  Vector3 position;
  Vector3 scale;
  float facing = 0.0f;
  engine::Ref<engine::SceneObject> obj;
};
std::vector<Spawned>& SpawnLog() {
  static std::vector<Spawned> log;
  return log;
}
class SpawnProbe : public engine::Component {
 protected:
  // The first enable is the pool making the copy.
  void OnEnable() override {
    pending_ = made_;
    made_ = true;
    enabledAt_ = engine::Time::time();
  }
  void LateUpdate() override {
    if (!pending_) return;
    pending_ = false;
    engine::Transform* t = transform();
    SpawnLog().push_back(
        {gameObject()->name(), enabledAt_, t->position(), t->localScale(), FxCommon::Facing(*t), gameObject()});
  }

 private:
  bool made_ = false;
  bool pending_ = false;
  double enabledAt_ = 0.0;
};

// A frozen hero with plenty of mana that regains none by itself, the real dagger and rolling slash, and
// the other assassin effects as stand-ins that record where they appeared.
struct Assassin {
  Assassin() {
    SpawnLog().clear();
    for (const char* name : {"FX_AssassinKnifeBlades", "FX_AssassinSpear", "FX_AssassinSpear2", "FX_AssassinBlow",
                             "FX_AssassinBlowHit", "FX_BlackHide"}) {
      stage.Template(name, [name](engine::SceneObject& root) {
        auto* push = root.AddComponent<PushObject>();
        push->_name = name;
        push->_destroyDelay = 1.0f;
        root.AddComponent<SpawnProbe>();
      });
    }
    stage.Template("FX_AssassinProjectile", [](engine::SceneObject& root) {
      FX_AssassinProjectile::Build(root);
      root.AddComponent<SpawnProbe>();
    });
    stage.Template("FX_RollSlash", FX_RollSlash::Build);
    hero = stage.scene.AddUnit<HitProbe>(eTeamType::My, eUnitType::Hero, {0, 0, 0});
    hero->_curState = eState::Freeze;
    hero->_stats._damage = 1000;
    caster = hero->GetSkillEntity();
    caster->_skillStats._manaSpeed = 0.0f;
    caster->_skillStats._maxMana = 1000.0f;
    caster->_skillStats._mana = 1000.0f;
  }
  HitProbe* Target(Vector3 at, int64_t hp = 1000000) {
    HitProbe* unit = stage.Frozen(eTeamType::Enemy, at, hp);
    hero->_target = unit;
    return unit;
  }
  SkillEntity::SkillRow Row(eSkillType type) const { return stage.scene.spec->GetSpecSkillData(type); }
  int32_t Cost(eSkillType type) const { return Row(type)->GetNeedManaa(stage.scene.data); }
  float Ratio(eSkillType type) const { return Row(type)->GetDamagePercent(stage.scene.data); }
  // The skill hit without a critical: the hero's damage × the row's ratio.
  int64_t Damage(eSkillType type) const { return engine::num::ScaleToInt64(hero->GetDamage(), Ratio(type)); }
  float Mana() const { return caster->GetMana(); }
  std::vector<Spawned> Spawns(std::string_view name) const {
    std::vector<Spawned> out;
    for (const Spawned& s : SpawnLog()) {
      if (s.name == name) out.push_back(s);
    }
    return out;
  }

  FxStage stage;
  HitProbe* hero = nullptr;
  SkillEntity* caster = nullptr;
};

class AssassinSkillTest : public ::testing::Test, public Assassin {};

// ---- Knife blades

TEST(AssassinSkills, KnifeBladesRepeatOnceForASurvivorWithRelic2) {
  struct Case {
    const char* what;
    bool relic2;
    int64_t hp;  // the target's
    size_t hits;
  };
  for (const Case& c : {Case{"a survivor, relic 2", true, 1000000, 2}, Case{"all killed, relic 2", true, 1, 1},
                        Case{"a survivor, no relic", false, 1000000, 1}}) {
    Assassin t;
    if (c.relic2) t.stage.scene.withRelic(2);
    HitProbe* target = t.Target({1, 0, 0}, c.hp);
    const double start = t.stage.Now();
    const float mana = t.Mana();
    t.caster->OnSkill(eSkillType::AssassinKnifeBlades, false);
    EXPECT_FLOAT_EQ(t.Mana(), mana - static_cast<float>(t.Cost(eSkillType::AssassinKnifeBlades))) << c.what;
    t.stage.Run(2.0f);
    ASSERT_EQ(target->hits.size(), c.hits) << c.what;
    // The area hits 0.05 s after its arming, 0.15 s after the cast.
    EXPECT_NEAR(target->hits[0].time - start, 0.2, 0.025) << c.what;
    EXPECT_EQ(target->hits[0].hit.Damage(), t.Damage(eSkillType::AssassinKnifeBlades)) << c.what;
    EXPECT_EQ(target->hits[0].hit._fontSize, 70) << c.what;
    if (c.hits == 2) {
      // The repeat is cast 0.15 s after the pass and hits 0.2 s later (each step chained from the one
      // before may start a frame late); it is free.
      const double gap = target->hits[1].time - target->hits[0].time;
      EXPECT_GE(gap, 0.35 - 1e-4) << c.what;
      EXPECT_LE(gap, 0.35 + 2.5 * BattleScene::kFrame) << c.what;
      EXPECT_FLOAT_EQ(t.Mana(), mana - static_cast<float>(t.Cost(eSkillType::AssassinKnifeBlades))) << c.what;
    }
    EXPECT_EQ(t.stage.Sounds("kv_sfx_ingame_skill_swish"), static_cast<int>(c.hits)) << c.what;
    EXPECT_EQ(t.Spawns("FX_AssassinKnifeBlades").size(), c.hits) << c.what;
  }
}

TEST_F(AssassinSkillTest, ABackStabThatKillsCastsFreeKnifeBladesWithRelic1) {
  stage.scene.withRelic(1);
  HitProbe* target = Target({1, 0, 0}, 1);
  HitProbe* near = stage.Frozen(eTeamType::Enemy, {1.5f, 1, 0});
  const float mana = Mana();
  caster->OnSkill(eSkillType::AssassinBackStun, false);
  stage.Run(0.6f);
  EXPECT_TRUE(target->IsDeath());
  EXPECT_FLOAT_EQ(Mana(), mana) << "the kill refunded the stab, the follow-up is free";
  EXPECT_EQ(stage.Sounds("kv_sfx_ingame_skill_swish"), 1);
  ASSERT_EQ(near->hits.size(), 1u);
  EXPECT_EQ(near->hits[0].hit.Damage(), Damage(eSkillType::AssassinKnifeBlades));
}

// ---- Spear

TEST(AssassinSkills, SpearNormalEnhancedAndForced) {
  struct Case {
    const char* what;
    bool force;
    int32_t setItems;
    bool enhanced;
    int64_t times;  // damage factor of the set bonus
  };
  for (const Case& c : {Case{"normal", false, 0, false, 1}, Case{"enhanced", false, 6, true, 3},
                        Case{"forced at 6 set items", true, 6, false, 3}}) {
    SCOPED_TRACE(c.what);
    Assassin t;
    t.stage.scene.data->_setItemCntDic[eSkillType::AssassinSpear] = c.setItems;
    // Straight up from the hero: the target, one further along the spear's way, one off it.
    HitProbe* target = t.Target({0, 3, 0});
    HitProbe* along = t.stage.Frozen(eTeamType::Enemy, {0, 8, 0});
    HitProbe* aside = t.stage.Frozen(eTeamType::Enemy, {12, 0, 0});
    const float mana = t.Mana();
    const size_t freeAreas = t.stage.FreeCopies("ColliderAttack");
    t.caster->OnSkill(eSkillType::AssassinSpear, c.force);
    const float paid = c.force ? 0.0f : static_cast<float>(t.Cost(eSkillType::AssassinSpear));
    EXPECT_FLOAT_EQ(t.Mana(), mana - paid);
    EXPECT_EQ(t.stage.Sounds(c.enhanced ? "kv_sfx_ingame_ultraskill_phoenix" : "kv_sfx_ingame_skill_phoenix"), 1);
    EXPECT_EQ(t.hero->_isEnhanceSkillPlaying, c.enhanced);
    EXPECT_EQ(t.caster->CheckSkill(eSkillType::AssassinProjectile, nullptr), !c.enhanced);
    t.stage.Run(0.04f);
    const auto spears = t.Spawns(c.enhanced ? "FX_AssassinSpear2" : "FX_AssassinSpear");
    ASSERT_EQ(spears.size(), 1u);
    EXPECT_NEAR(engine::Mathf::DeltaAngle(spears[0].facing, 0.0f), 0.0f, 1e-3f) << "aimed up at the target";
    // The effect and its area attack are both recorded for the clean-up.
    EXPECT_EQ(t.caster->spawnedSkillObjects.size(), 2u);

    t.stage.Run(1.1f);
    const int64_t damage = t.Damage(eSkillType::AssassinSpear) * c.times;
    ASSERT_FALSE(target->hits.empty());
    EXPECT_EQ(target->hits[0].hit.Damage(), damage);
    ASSERT_EQ(target->hits[0].hit._ccData.size(), 1u);
    EXPECT_EQ(target->hits[0].hit._ccData[0]._ccType, eCCType::Stun);
    EXPECT_EQ(target->hits[0].hit._ccData[0]._time, 3.0f);
    if (!c.enhanced) {
      // Radius 4 carried 9 up over 1.1 s: each unit on the way once, nothing beside it.
      EXPECT_EQ(target->hits.size(), 1u);
      EXPECT_EQ(along->hits.size(), 1u);
      EXPECT_TRUE(aside->hits.empty());
      EXPECT_EQ(t.stage.FreeCopies("ColliderAttack"), freeAreas + 1) << "back in the pool once it arrived";
      continue;
    }
    // Radius 30, each unit again every 0.5 s for 4.1 s, every cast refused meanwhile.
    t.stage.Run(2.8f);
    EXPECT_TRUE(t.hero->_isEnhanceSkillPlaying);
    t.stage.Run(0.3f);
    EXPECT_FALSE(t.hero->_isEnhanceSkillPlaying);
    EXPECT_EQ(t.stage.FreeCopies("ColliderAttack"), freeAreas + 1);
    for (HitProbe* unit : {target, along, aside}) {
      EXPECT_GE(unit->hits.size(), 7u);
      EXPECT_LE(unit->hits.size(), 9u);
    }
    EXPECT_TRUE(t.caster->CheckSkill(eSkillType::AssassinProjectile, nullptr));
  }
}

TEST_F(AssassinSkillTest, ASpearWithoutItsEffectOrTargetCostsNothing) {
  const float mana = Mana();
  caster->OnSkill(eSkillType::AssassinSpear, true);  // no target
  HitProbe* target = Target({0, 3, 0});
  stage.scene.objectPool->dicObjPool.erase("FX_AssassinSpear");
  caster->OnSkill(eSkillType::AssassinSpear, false);
  stage.Run(1.2f);
  EXPECT_FLOAT_EQ(Mana(), mana);
  EXPECT_TRUE(target->hits.empty());
  EXPECT_EQ(stage.Sounds("kv_sfx_ingame_skill_phoenix"), 0);
  EXPECT_TRUE(caster->spawnedSkillObjects.empty());
}

// ---- Daggers

TEST_F(AssassinSkillTest, NineDaggersWithRelic4EachAtItsNearestTargetAlternatingSides) {
  stage.scene.withRelic(4);
  HitProbe* first = Target({6, 0, 0});
  HitProbe* second = stage.Frozen(eTeamType::Enemy, {0, -9, 0});
  const float mana = Mana();
  caster->OnSkill(eSkillType::AssassinProjectile, false);
  EXPECT_FLOAT_EQ(Mana(), mana - static_cast<float>(Cost(eSkillType::AssassinProjectile)));
  // The nearest leaves the field after the fourth dagger: the later ones take the other.
  stage.Run(0.42f);
  first->transform()->SetPosition({60, 0, 0});
  stage.Run(0.7f);

  const auto daggers = Spawns("FX_AssassinProjectile");
  ASSERT_EQ(daggers.size(), 9u);
  for (size_t i = 0; i < daggers.size(); ++i) {
    SCOPED_TRACE(i);
    // 0.12 s apart: the ninth 0.96 s after the first (the timeline started here from outside a frame begins
    // a frame after the cast).
    const double after = daggers[i].time - daggers[0].time - 0.12 * static_cast<double>(i);
    EXPECT_GE(after, -1e-4);
    EXPECT_LE(after, (i == 0 ? 0.0 : BattleScene::kFrame) + 1e-4);
    auto* dagger = daggers[i].obj->GetComponent<FX_AssassinProjectile>();
    HitProbe* aimed = i < 4 ? first : second;
    EXPECT_EQ(dagger->_tsEndTarget.get(), aimed);
    EXPECT_FLOAT_EQ(dagger->_damagePer, Ratio(eSkillType::AssassinProjectile));
    // Off the target's bearing to the side of its number: + for even, - for odd (90..169 degrees).
    const float bearing = FxCommon::ZAngleToward(daggers[i].position, aimed->GetCenterPosition());
    const float off = engine::Mathf::DeltaAngle(bearing, daggers[i].facing);
    if (i % 2 == 0) {
      EXPECT_GE(off, 89.0f);
    } else {
      EXPECT_LE(off, -89.0f);
    }
  }
}

TEST_F(AssassinSkillTest, AForcedVolleyWithNobodyToAimAtLaunchesNothingAndCostsNothing) {
  const float mana = Mana();
  caster->OnSkill(eSkillType::AssassinProjectile, true);
  stage.Run(0.7f);
  EXPECT_TRUE(Spawns("FX_AssassinProjectile").empty());
  EXPECT_FLOAT_EQ(Mana(), mana);
}

// ---- Clones

// A hero built from a template of its own, as the copy skill needs, with a target in front.
struct CloneStage {
  static constexpr const char* kTemplate = "AssassinSkills/Hero";
  CloneStage() {
    engine::Resources::Register(kTemplate, [](engine::SceneObject& root) {
      BattleScene::BuildUnitParts(root, {.skeleton = "hero_0"});
      root.AddComponent<HeroEntity>();
    });
    hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero, {0, 0, 0}, {.skeleton = "hero_0"});
    hero->_curState = eState::Freeze;
    hero->_templatePath = kTemplate;
    hero->_skinName = "02";
    caster = hero->GetSkillEntity();
    caster->_skillStats._manaSpeed = 0.0f;
    caster->_skillStats._maxMana = 1000.0f;
    caster->_skillStats._mana = 1000.0f;
    target = stage.Frozen(eTeamType::Enemy, {3, 2, 0});
    hero->_target = target;
  }
  FxStage stage;
  HeroEntity* hero = nullptr;
  SkillEntity* caster = nullptr;
  HitProbe* target = nullptr;
};

TEST(AssassinSkills, Relic5MakesTwoClonesBehindTheTargetForFiveSeconds) {
  CloneStage s;
  s.stage.scene.withRelic(5);
  const size_t listed = s.stage.scene.entities->_myEntityList.size();
  const int driven = s.stage.scene.driver->Count();
  const float mana = s.caster->GetMana();
  s.caster->OnSkill(eSkillType::AssassinCopy, false);
  const auto row = s.stage.scene.spec->GetSpecSkillData(eSkillType::AssassinCopy);
  EXPECT_FLOAT_EQ(s.caster->GetMana(), mana - static_cast<float>(row->GetNeedManaa(s.stage.scene.data)));
  EXPECT_EQ(s.stage.Sounds("kv_sfx_ingame_skill_clone"), 1);

  ASSERT_EQ(s.caster->_copyList.size(), 2u);
  const Vector3 behind = s.caster->GetTargetBackPos(*s.target);
  std::vector<engine::Ref<Entity>> clones = s.caster->_copyList;
  for (const engine::Ref<Entity>& ref : clones) {
    auto* clone = dynamic_cast<HeroEntity*>(ref.get());
    ASSERT_NE(clone, nullptr);
    EXPECT_TRUE(clone->_isCopy);
    EXPECT_EQ(clone->_orignEntity.get(), s.hero);
    EXPECT_FLOAT_EQ(clone->_copyDamagePer, row->GetDamagePercent(s.stage.scene.data));
    EXPECT_EQ(clone->_skinName, "02");
    EXPECT_EQ(clone->GetPosition(), behind);
    EXPECT_TRUE(clone->gameObject()->activeInHierarchy());
  }
  // Units of their own that the driver steps, never in the registry; both recorded for the clean-up.
  EXPECT_EQ(s.stage.scene.entities->_myEntityList.size(), listed);
  EXPECT_EQ(s.stage.scene.driver->Count(), driven + 2);
  EXPECT_EQ(s.caster->spawnedSkillObjects.size(), 2u);

  s.stage.Run(4.9f);
  for (const auto& ref : clones) EXPECT_TRUE(ref) << "alive until 5 s";
  s.stage.Run(0.2f);
  for (const auto& ref : clones) EXPECT_FALSE(ref) << "gone at 5 s";
  EXPECT_TRUE(s.caster->_copyList.empty());
  EXPECT_EQ(s.stage.scene.driver->Count(), driven);
}

TEST(AssassinSkills, TheArenaOpponentMakesNoClonesAndPaysNothing) {
  CloneStage s;
  s.hero->_teamType = eTeamType::AI;
  const float mana = s.caster->GetMana();
  for (bool force : {false, true}) s.caster->OnSkill(eSkillType::AssassinCopy, force);
  EXPECT_TRUE(s.caster->_copyList.empty());
  EXPECT_FLOAT_EQ(s.caster->GetMana(), mana);
  EXPECT_EQ(s.stage.Sounds("kv_sfx_ingame_skill_clone"), 0);

  // The player's hero without a template: the cast is paid, but no clone can be built.
  s.hero->_teamType = eTeamType::My;
  s.hero->_templatePath.clear();
  s.caster->OnSkill(eSkillType::AssassinCopy, true);
  EXPECT_TRUE(s.caster->_copyList.empty());
  EXPECT_EQ(s.stage.Sounds("kv_sfx_ingame_skill_clone"), 1);
}

// ---- Blow

TEST_F(AssassinSkillTest, BlowBannerHitAndItsLateHitEffect) {
  HitProbe* target = Target({3, 0, 0});
  const float mana = Mana();
  caster->OnSkill(eSkillType::AssassinBlow, false);
  EXPECT_FLOAT_EQ(Mana(), mana - static_cast<float>(Cost(eSkillType::AssassinBlow)));
  EXPECT_EQ(stage.Sounds("kv_sfx_ingame_skill_slash"), 1);
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->hits[0].hit.Damage(), Damage(eSkillType::AssassinBlow));
  EXPECT_EQ(target->hits[0].hit._fontSize, 90);
  EXPECT_FALSE(hero->_isEnhanceSkillPlaying);

  stage.Run(0.3f);
  const auto banners = Spawns("FX_AssassinBlow");
  ASSERT_EQ(banners.size(), 1u);
  EXPECT_EQ(banners[0].position, hero->GetHpBarPosition());
  EXPECT_EQ(banners[0].scale, Vector3(1.2f, 1.2f, 1.2f));
  const auto late = Spawns("FX_AssassinBlowHit");
  ASSERT_EQ(late.size(), 1u);
  EXPECT_EQ(late[0].position, target->GetCenterPosition());
  const float facing = static_cast<float>(hero->GetDirection());
  EXPECT_EQ(late[0].scale, Vector3(facing * 1.3f, 1.3f, 1.3f)) << "the hero's facing at the cast";
  EXPECT_TRUE(caster->spawnedSkillObjects.empty()) << "banner and hit effect are not recorded";
}

TEST_F(AssassinSkillTest, ForcedBlowWithoutATargetShowsItsBannerAndSoundOnly) {
  const float mana = Mana();
  caster->OnSkill(eSkillType::AssassinBlow, true);
  stage.Run(0.3f);
  EXPECT_EQ(Spawns("FX_AssassinBlow").size(), 1u);
  EXPECT_EQ(stage.Sounds("kv_sfx_ingame_skill_slash"), 1);
  EXPECT_TRUE(Spawns("FX_AssassinBlowHit").empty());
  EXPECT_FLOAT_EQ(Mana(), mana);
}

TEST_F(AssassinSkillTest, EnhancedBlowStartsTheRollingSlashUnlessItsBannerIsMissing) {
  stage.scene.data->_setItemCntDic[eSkillType::AssassinBlow] = 6;
  HitProbe* target = Target({20, 0, 0});  // beyond the normal reach: the enhanced blow needs none
  const float mana = Mana();

  // The decided failure first: no banner, no blow at all.
  auto banner = stage.scene.objectPool->dicObjPool.extract("FX_AssassinBlow");
  caster->OnSkill(eSkillType::AssassinBlow, false);
  EXPECT_FLOAT_EQ(Mana(), mana);
  EXPECT_FALSE(hero->_isEnhanceSkillPlaying) << "no rolling slash";
  EXPECT_TRUE(target->hits.empty());
  EXPECT_EQ(stage.Sounds("kv_sfx_ingame_ultraskill_slash_0"), 0);
  stage.scene.objectPool->dicObjPool.insert(std::move(banner));

  caster->OnSkill(eSkillType::AssassinBlow, false);
  EXPECT_FLOAT_EQ(Mana(), mana - static_cast<float>(Cost(eSkillType::AssassinBlow)));
  EXPECT_TRUE(hero->_isEnhanceSkillPlaying);
  EXPECT_EQ(stage.Sounds("kv_sfx_ingame_ultraskill_slash_0"), 1);
  ASSERT_EQ(target->hits.size(), 1u);
  EXPECT_EQ(target->hits[0].hit.Damage(), Damage(eSkillType::AssassinBlow) * 3) << "more than 3 set items";
  ASSERT_EQ(caster->spawnedSkillObjects.size(), 1u);
  engine::SceneObject* roll = caster->spawnedSkillObjects[0].get();
  ASSERT_NE(roll, nullptr);
  EXPECT_NE(roll->GetComponent<FX_RollSlash>(), nullptr);
  stage.Run(0.05f);
  EXPECT_EQ(Spawns("FX_AssassinBlow")[0].scale, Vector3(1.8f, 1.8f, 1.8f));

  // The clean-up ends the field and frees the gate.
  caster->RemoveAllSpawnedSkill();
  EXPECT_FALSE(roll->activeSelf());
  EXPECT_FALSE(hero->_isEnhanceSkillPlaying);
}

}  // namespace
