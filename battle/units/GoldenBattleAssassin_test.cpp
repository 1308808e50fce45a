// Golden battle 3: the assassin kit. The player's hero casts back stab, knife blades, spear and blow by auto
// skill, with six AssassinSpear set items (every spear it casts itself is the enhanced one), relics 1 (knife
// blades after a killing back stab), 2 (their repeat), 4 (nine daggers), 5 (two clones) and 19 (daggers on
// its attacks), and pet 19, whose forced casts bring daggers and clones, against the main line's groups for
// 30 s (a cleared stage starts the next at once). The hit log is pinned; no paid cast happens while an
// enhanced spear runs; clones hit with grey plain-attack numbers but never cast, proc or take a hit.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "battle/BattleLog.h"
#include "battle/effects/AssassinKnifeBlades.h"
#include "battle/effects/DamageText.h"
#include "battle/effects/FX_AssassinBlow.h"
#include "battle/effects/FX_AssassinProjectile.h"
#include "battle/effects/FX_RollSlash.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HitInfo.h"
#include "data/player/MNData.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Color.h"
#include "engine/text/EnumNames.h"
#include "flow/MNGame.h"
#include "flow/RandomTileSetting.h"
#include "flow/eMonster.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"
#include "testing/BattleSceneSoak.h"

namespace {

using kelvaris::testing::BattleScene;

constexpr uint64_t kGoldenHash3 = 9955927628966163149ull;
constexpr float kBattle = 30.0f;
constexpr const char* kHeroTemplate = "GoldenBattleAssassin/Hero";
// Text size of a unit's plain attack; every skill hit of the kit shows larger.
constexpr int32_t kAttackTextSize = 40;

// What the clones did and took, over the whole battle.
struct CloneWatch {
  std::set<const Entity*> seen;
  int hits = 0;       // hits of a clone on a monster
  int offStyle = 0;   // of those, any not shown as a grey plain attack
  int hitsTaken = 0;  // hits that landed on a clone
};
CloneWatch& Clones() {
  static CloneWatch watch;
  return watch;
}

class WatchedMonster : public EnemyEntity {
 public:
  bool BeHit(HitInfo& hitInfo) override {
    if (const Entity* from = hitInfo._entity.get(); from && from->_isCopy) {
      Clones().seen.insert(from);
      ++Clones().hits;
      if (hitInfo._fontColor != engine::Color::gray() || hitInfo._fontSize != kAttackTextSize) ++Clones().offStyle;
    }
    return EnemyEntity::BeHit(hitInfo);
  }
};

class WatchedHero : public HeroEntity {
 public:
  bool BeHit(HitInfo& hitInfo) override {
    if (!_isCopy) return HeroEntity::BeHit(hitInfo);
    const int64_t hp = GetHp();
    const bool killed = HeroEntity::BeHit(hitInfo);
    if (killed || GetHp() != hp) ++Clones().hitsTaken;
    return killed;
  }
};

void Arm(HeroEntity& hero) { kelvaris::testing::ArmMainLineHero(hero); }

void AddMonster(BattleScene& scene, const std::string& name) {
  scene.AddTemplate(*scene.monsterPool, name, BattleScene::BuildMainLineEnemy<WatchedMonster>);
}

TEST(GoldenBattle3, AssassinKitByAutoSkillAgainstTheMainLine) {
  Clones() = {};
  BattleScene scene;
  // Monsters that take a few hits, so clones get to strike before the hero's skills clear a group.
  scene.data->battleData.wave = 121;
  scene.withRelic(1).withRelic(2).withRelic(4).withRelic(5).withRelic(19).withPet(19, 60.0f, 0.0f);
  scene.withSlots(eSkillType::AssassinBackStun, eSkillType::AssassinKnifeBlades, eSkillType::AssassinSpear,
                  eSkillType::AssassinBlow);
  scene.withSetItems(eSkillType::AssassinSpear, 6);
  ASSERT_EQ(scene.data->GetSetItemCnt(eSkillType::AssassinSpear), 6);
  MNPool& pool = *scene.objectPool;
  scene.AddTemplate(pool, std::string(FX_AssassinProjectile::kPoolName), FX_AssassinProjectile::Build);
  scene.AddTemplate(pool, std::string(FX_RollSlash::kPoolName), FX_RollSlash::Build);
  scene.AddTemplate(pool, std::string(FX_AssassinBlow::kPoolName), FX_AssassinBlow::Build);
  scene.AddTemplate(pool, "FX_AssassinKnifeBlades", AssassinKnifeBlades::Build);
  scene.AddTemplate(pool, "DamageText", DamageText::Build, 4);
  for (int k = static_cast<int>(eMonster::Reaper); k < static_cast<int>(eMonster::MonsterEnd); ++k) {
    AddMonster(scene, std::string(engine::text::EnumNames<eMonster>().NameOf(static_cast<eMonster>(k))));
  }
  scene.BuildMap(20, 3, 3);
  scene.UseMapSummons();
  scene.StartMap(eStageType::None);

  // Clones are built from the hero's own template.
  engine::Resources::Register(kHeroTemplate, [](engine::SceneObject& root) {
    BattleScene::BuildUnitParts(root, {.skeleton = "hero_0"});
    Arm(*root.AddComponent<WatchedHero>());
  });
  auto* hero = BattleScene::AddUnit<WatchedHero>(eTeamType::My, eUnitType::Hero, {0, 0, 0}, {.skeleton = "hero_0"});
  Arm(*hero);
  hero->_templatePath = kHeroTemplate;
  // Room and pace for the enhanced spear: with its surcharge it costs 55, the default maximum is 10.
  SkillEntity* skills = hero->GetSkillEntity();
  scene.StartAutoSkillBattle(*hero, 100.0f, 8.0f);

  int32_t stages = 0;
  int spears = 0;
  int paidDuringSpear = 0;
  bool wasEnhanced = false;
  for (float t = 0; t < kBattle; t += BattleScene::kFrame) {
    const float mana = skills->GetMana();
    scene.Step();
    const bool enhanced = hero->_isEnhanceSkillPlaying;
    if (enhanced && !wasEnhanced) ++spears;
    // Throughout the spear's window the gate refuses: nothing is paid for.
    if (enhanced && wasEnhanced && skills->GetMana() < mana) ++paidDuringSpear;
    wasEnhanced = enhanced;
    for (const engine::Ref<Entity>& clone : skills->_copyList) {
      if (!clone) continue;
      Clones().seen.insert(clone.get());
      // Not even asked: neither its skills nor its attacks' procs reach its caster.
      if (const SkillEntity* own = clone->GetSkillEntity()) {
        EXPECT_EQ(own->unforcedRequests + own->forcedRequests, 0) << "at " << t;
        EXPECT_TRUE(own->spawnedSkillObjects.empty()) << "at " << t;
      }
    }
    scene.NextStageWhenCleared(stages);
  }

  EXPECT_GT(BattleLog::Count(BattleLog::Kind::Kill), 30);
  EXPECT_GE(spears, 1) << "no enhanced spear";
  EXPECT_EQ(paidDuringSpear, 0);
  EXPECT_GE(Clones().seen.size(), 2u);
  EXPECT_GT(Clones().hits, 0);
  EXPECT_EQ(Clones().offStyle, 0);
  EXPECT_EQ(Clones().hitsTaken, 0);

  EXPECT_EQ(BattleLog::Hash(), kGoldenHash3) << BattleLog::Dump().substr(0, 2000);
}

}  // namespace
