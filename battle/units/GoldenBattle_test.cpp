// Golden battles: whole fights whose hit logs are pinned, so a change to any battle rule shows here first.
//
// Golden battle 1: a player's-side unit on the hero_0 clips clears three main-line groups of eight
// monsters with drop flags. The hit log, the kills, the rewards, the live damage numbers and the record
// saves per frame are pinned; a change to any battle rule shows here first.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/effects/DamageText.h"
#include "battle/effects/FX_BlossomSlash.h"
#include "battle/effects/FX_ThunderStroke.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HitInfo.h"
#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "flow/RandomTileSetting.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "online/ConfigRecords.h"
#include "testing/BattleScene.h"
#include "testing/ThunderEffects.h"

namespace {

using kelvaris::testing::BattleScene;

constexpr int kGroups = 3;
constexpr int kGroupSize = 8;
constexpr uint64_t kGoldenHash = 6627846823260459593ull;

// A monster template: awake from afar, walking and swinging at the usual speeds.
BattleScene::Builder Monster(eUnitType type, std::string skeleton, int64_t hp, int64_t damage) {
  return [=](engine::SceneObject& root) {
    BattleScene::BuildUnitParts(root, {.skeleton = skeleton});
    auto* unit = root.AddComponent<EnemyEntity>();
    unit->_teamType = eTeamType::Enemy;
    unit->_unitType = type;
    unit->_awakeRange = 100;
    unit->_stats._hpMax = hp;
    unit->_stats._damage = damage;
    unit->_stats._moveSpeed = 1.5f;
    unit->_stats._atkSpeed = 1.0f;
    unit->_stats._idleAniSpeed = 1.0f;
  };
}

// The player's-side fighter of both battles, on the hero_0 clips.
template <class T>
T* Fighter(eUnitType type) {
  T* fighter = BattleScene::AddUnit<T>(eTeamType::My, type, {0, 0, 0}, {.skeleton = "hero_0"});
  fighter->_stats._hpMax = 100000;
  fighter->_stats._hp = 100000;
  fighter->_stats._damage = 25;
  fighter->_stats._moveSpeed = 2.0f;
  fighter->_stats._atkSpeed = 1.5f;
  fighter->_stats._idleAniSpeed = 1.0f;
  return fighter;
}

class GoldenBattleTest : public ::testing::Test {
 protected:
  GoldenBattleTest() {
    ConfigData cap;
    cap.key = "user_level_max";
    cap.value = "100";
    scene.data->SetConfig({cap});
    scene.data->userData.questStep = 1;
    scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 4);
    scene.AddTemplate(*scene.monsterPool, "Orc", Monster(eUnitType::Unit, "Orc", 60, 1));
    // The map's summons, scripted: the next group comes one frame after the last monster of one left.
    scene.tileSetting->summonScript = [this] { summonAsked_ = true; };
  }

  void SummonGroup() {
    for (int i = 0; i < kGroupSize; ++i) {
      engine::SceneObject* obj = scene.monsterPool->PopFromPool("Orc");
      ASSERT_NE(obj, nullptr);
      obj->transform()->SetPosition({4.0f + 0.5f * static_cast<float>(i), (i % 2 == 0 ? 0.5f : -0.5f), 0});
      auto* orc = obj->GetComponent<EnemyEntity>();
      orc->_isDropGold = true;
      orc->_isDropItem = true;
      orc->_isDropRelics = true;
      orc->_isDropPetStone = 1;
      obj->SetActive(true);
    }
    ++groups_;
  }

  BattleScene scene;
  bool summonAsked_ = false;
  int groups_ = 0;
};

TEST_F(GoldenBattleTest, ThreeGroupsOfEight) {
  BattleLog::SetMode(BattleLog::Mode::Recording);
  Entity* fighter = Fighter<Entity>(eUnitType::Unit);
  fighter->_stats._criticalPer = 20.0f;
  SummonGroup();

  const int64_t exp = scene.data->userData.accGetExp;
  const int32_t stones = scene.data->GetPetStone();
  int32_t mostNumbers = 0;
  const bool done = scene.RunUntil(
      [&] {
        mostNumbers = std::max(mostNumbers, scene.game->_damageTextCnt);
        if (summonAsked_ && groups_ < kGroups) SummonGroup();
        summonAsked_ = false;
        return BattleLog::Count(BattleLog::Kind::Kill) >= kGroups * kGroupSize;
      },
      180.0f);
  ASSERT_TRUE(done) << "kills: " << BattleLog::Count(BattleLog::Kind::Kill);
  scene.Step();  // the last kill's frame end

  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Kill), 24);
  EXPECT_LE(mostNumbers, 31);
  EXPECT_GT(mostNumbers, 0);

  // Rewards, kill by kill: quest, exp and stones from the data model, then pieces, item and coins from the HUD.
  const CvsInGame& hud = *scene.hud;
  EXPECT_EQ(scene.data->GetQuestValue(), std::min(24, scene.data->GetMaxQuestValue()));
  EXPECT_EQ(scene.data->userData.accGetExp - exp, 24);
  EXPECT_EQ(scene.data->GetPetStone() - stones, 2400);
  ASSERT_EQ(hud.petStoneDrops.size(), 24u);
  ASSERT_EQ(hud.itemDrops.size(), 24u);
  ASSERT_EQ(hud.coinDrops.size(), 24u);
  for (size_t i = 0; i < 24; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hud.petStoneDrops[i].cnt, 5);
    EXPECT_EQ(hud.itemDrops[i].pos, hud.petStoneDrops[i].pos) << "one kill's centre";
    EXPECT_EQ(hud.coinDrops[i].pos, hud.petStoneDrops[i].pos);
    EXPECT_FALSE(hud.itemDrops[i].sell);
    EXPECT_FALSE(hud.coinDrops[i].isBoss);
  }

  // Each frame with kills stores relics, skill, user and item (the kept drops) once.
  std::map<int32_t, int> killsAt;
  std::map<int32_t, int> savesAt;
  for (const BattleLog::Record& r : BattleLog::Records()) {
    if (r.kind == BattleLog::Kind::Kill) ++killsAt[r.frame];
    if (r.kind == BattleLog::Kind::RecordSave) ++savesAt[r.frame];
  }
  for (const auto& [frame, kills] : killsAt) {
    EXPECT_EQ(savesAt[frame], 4) << "frame " << frame << " with " << kills << " kills";
  }
  EXPECT_EQ(savesAt.size(), killsAt.size()) << "no save without a kill";

  EXPECT_EQ(BattleLog::Hash(), kGoldenHash) << BattleLog::Dump();
  BattleLog::SetMode(BattleLog::Mode::Off);
}

// Golden battle 2: the player's hero with pets 21, 22, 23, relic 13 and regeneration holds against a
// boss for 30 s (a boss never takes the last HP point), then the map's next group of monsters kills it.
// The hit log, the limits on every hit the hero took and the stage set-back 1 s after the end of the
// death animation (the record saved, the monsters cleared, the next group asked for) are pinned.

constexpr uint64_t kGoldenHash2 = 1901696466003254990ull;

// Checks every hit the hero takes against the intake's limits.
class LimitedHero : public HeroEntity {
 public:
  bool BeHit(HitInfo& hitInfo) override {
    const int64_t hp = GetHp();
    const Entity* from = hitInfo._entity.get();
    const bool boss = from && from->GetUnitType() == eUnitType::Boss;
    const bool killed = HeroEntity::BeHit(hitInfo);
    const int64_t landed = hitInfo.Damage();
    if (landed > kelvaris::Util::MAX_HIT_DAMAGE || (boss && landed > hp / 2)) ++overLimit;
    if (boss) {
      ++bossHits;
      if (killed) ++bossKills;
    }
    return killed;
  }
  int overLimit = 0;
  int bossHits = 0;
  int bossKills = 0;
};

TEST(GoldenBattle2, BossThenAGroupUntilTheHeroFalls) {
  BattleScene scene;
  scene.withPet(21, 20, 30).withPet(22, 10, 0).withPet(23, 20, 0).withRelic(13);
  scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 4);
  scene.AddTemplate(*scene.monsterPool, "Boss_OrcKing",
                    Monster(eUnitType::Boss, "Boss_OrcKing", 1'000'000'000, 1'000'000));
  scene.AddTemplate(*scene.monsterPool, "Orc", Monster(eUnitType::Unit, "Orc", 60, 3000));
  bool summonAsked = false;
  scene.tileSetting->summonScript = [&] { summonAsked = true; };

  auto* hero = Fighter<LimitedHero>(eUnitType::Hero);
  scene.game->_heroEntity = hero;
  hero->_stats._hpSpd = 50;
  hero->ResetHero();
  int deaths = 0;
  hero->OnDead.Add([&](HeroEntity*) { ++deaths; });

  engine::SceneObject* bossObj = scene.monsterPool->PopFromPool("Boss_OrcKing");
  ASSERT_NE(bossObj, nullptr);
  bossObj->transform()->SetPosition({3, 0, 0});
  bossObj->SetActive(true);
  auto* boss = bossObj->GetComponent<EnemyEntity>();

  scene.RunFor(30.0f);
  EXPECT_FALSE(hero->IsDeath()) << "a boss never takes the last point";
  EXPECT_GT(hero->bossHits, 10);
  EXPECT_EQ(hero->bossKills, 0);

  // The boss leaves; the map's next group comes and fights on until the hero falls.
  boss->RemoveEntity(true);
  ASSERT_TRUE(summonAsked);
  int groups = 0;
  float hiddenAt = -1;
  float downAt = -1;
  float now = 0;
  const bool done = scene.RunUntil(
      [&] {
        now += BattleScene::kFrame;
        if (summonAsked) {
          summonAsked = false;
          ++groups;
          const engine::Vector3 at = hero->GetPosition();
          for (int i = 0; i < 6; ++i) {
            engine::SceneObject* obj = scene.monsterPool->PopFromPool("Orc");
            obj->transform()->SetPosition({at.x + 3.0f + 0.5f * static_cast<float>(i), (i % 2 == 0 ? 0.5f : -0.5f), 0});
            obj->SetActive(true);
          }
        }
        if (hiddenAt < 0 && !hero->gameObject()->activeSelf()) hiddenAt = now;
        if (downAt < 0 && scene.game->_stageSerial > 0) downAt = now;
        return downAt >= 0;
      },
      120.0f);
  ASSERT_TRUE(done) << "hero HP " << hero->GetHp();
  EXPECT_EQ(deaths, 1);
  EXPECT_GE(groups, 1);
  EXPECT_EQ(scene.game->_stageSerial, 1);
  EXPECT_NEAR(downAt - hiddenAt, 1.0f, BattleScene::kFrame * 1.5f) << "the set-back comes 1 s after the death";
  EXPECT_EQ(hero->overLimit, 0);

  EXPECT_EQ(BattleLog::Hash(), kGoldenHash2) << BattleLog::Dump().substr(0, 2000);
}


// Golden battle 5: hero 4 with the thunder kit (back attack, stroke, chain ball and run in the slots, six
// ThunderRun set items, relics 30, 31 and 32) casting on its own, and one blossom strike, against main-line
// groups for 30 s. The hit log is pinned; while the enhanced run lasts every attack drops a stroke and no
// skill is paid for.

constexpr uint64_t kGoldenHash5 = 1585568683011750302ull;

// Counts its attacks during the enhanced thunder run.
class ThunderHero : public HeroEntity {
 public:
  void Attack() override {
    if (_isThunderRunEnhance && _target) ++enhancedAttacks;
    attacking = true;
    HeroEntity::Attack();
    attacking = false;
  }
  int enhancedAttacks = 0;
  bool attacking = false;
};

int strokesWhileEnhanced = 0;
engine::Ref<ThunderHero> strokeHero;
// Counts the strokes that the hero's attacks drop while its enhanced run lasts (the stroke skill's own
// strokes, cast before the run, may still land during it).
class StrokeCount : public engine::Component {
 protected:
  void OnEnable() override {
    ThunderHero* hero = strokeHero.get();
    if (made_ && hero && hero->_isThunderRunEnhance && hero->attacking) ++strokesWhileEnhanced;
    made_ = true;
  }

 private:
  bool made_ = false;
};

TEST(GoldenBattle5, ThunderKitAgainstMainLineGroups) {
  BattleScene scene;
  kelvaris::testing::UseThunderEffects(scene);
  scene.AddTemplate(*scene.objectPool, std::string(FX_ThunderStroke::kPoolName), [](engine::SceneObject& root) {
    FX_ThunderStroke::Build(root);
    root.AddComponent<StrokeCount>();
  });
  scene.AddTemplate(*scene.objectPool, std::string(FX_BlossomSlash::kPoolName), FX_BlossomSlash::Build);
  scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 4);
  scene.AddTemplate(*scene.monsterPool, "Orc", Monster(eUnitType::Unit, "Orc", 400, 1));
  scene.data->SetHeroIdx(4);
  scene.withRelic(30).withRelic(31).withRelic(32);
  scene.withSlots(eSkillType::ThunderBackAttack, eSkillType::ThunderStroke, eSkillType::ThunderChainBall,
                  eSkillType::ThunderRun);
  scene.data->_setItemCntDic[eSkillType::ThunderRun] = 6;
  bool summonAsked = true;
  scene.tileSetting->summonScript = [&] { summonAsked = true; };

  auto* hero = Fighter<ThunderHero>(eUnitType::Hero);
  strokeHero = hero;
  strokesWhileEnhanced = 0;
  scene.game->_heroEntity = hero;
  hero->ResetHero();
  SkillEntity* caster = hero->GetSkillEntity();
  caster->_skillStats._maxMana = 200;
  caster->_skillStats._manaSpeed = 20;
  scene.Step();  // the HUD switches auto skill off in its first frame: the loop starts here
  hero->_autoSkill = true;
  hero->_autoSkillCoolMax = 0.5f;
  hero->RefreshAutoSkill();

  float enhancedFor = 0;
  bool paidWhileEnhanced = false;
  bool blossom = false;
  float now = 0;
  float mana = caster->GetMana();
  bool wasEnhanced = false;
  scene.RunUntil(
      [&] {
        now += BattleScene::kFrame;
        if (summonAsked) {
          summonAsked = false;
          const engine::Vector3 at = hero->GetPosition();
          for (int i = 0; i < 10; ++i) {
            engine::SceneObject* obj = scene.monsterPool->PopFromPool("Orc");
            obj->transform()->SetPosition({at.x + 3.0f + 0.5f * static_cast<float>(i), (i % 2 == 0 ? 0.5f : -0.5f), 0});
            obj->SetActive(true);
          }
        }
        if (!blossom && now >= 10.0f) {
          blossom = true;
          caster->OnSkill(eSkillType::Cherryblossomblow, true);
        }
        // The frame that starts the run pays for it; every later frame of the run pays nothing.
        if (hero->_isThunderRunEnhance) {
          enhancedFor += BattleScene::kFrame;
          if (wasEnhanced && caster->GetMana() < mana) paidWhileEnhanced = true;
        }
        wasEnhanced = hero->_isThunderRunEnhance;
        mana = caster->GetMana();
        return false;
      },
      30.0f);

  EXPECT_GT(enhancedFor, 4.9f) << "the enhanced run came";
  EXPECT_GT(hero->enhancedAttacks, 0);
  EXPECT_EQ(strokesWhileEnhanced, hero->enhancedAttacks) << "a stroke on every attack of the enhanced run";
  EXPECT_FALSE(paidWhileEnhanced) << "no cast during it";
  EXPECT_GT(BattleLog::Count(BattleLog::Kind::Kill), 10);
  EXPECT_EQ(BattleLog::Hash(), kGoldenHash5) << BattleLog::Dump().substr(0, 2000);
  strokeHero = nullptr;
}

}  // namespace
