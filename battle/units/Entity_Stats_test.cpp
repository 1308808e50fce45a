// A battle unit's effective numbers: the hero formulas over the player's data, HP operations and the
// arena HP factor. Golden values come from a separate single-precision computation.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

#include "battle/BattleLog.h"
#include "battle/units/Entity.h"
#include "battle/units/HpBar.h"
#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecPvpMetaData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "online/PvpController.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// The stats keep their defaults, and the expected sums below rely on them, such as 2.0 for move
// speed and 100 for maximum HP.
Entity* MakeUnit(eTeamType team, eUnitType type, const char* name = "Unit") {
  Entity* unit = engine::SceneObject::Create(name)->AddComponent<Entity>();
  unit->_teamType = team;
  unit->_unitType = type;
  return unit;
}

// An HP bar with its fill node, bound to the unit as its enable step would.
HpBar* AttachBar(Entity* unit) {
  auto* bar = engine::SceneObject::Create("HpBar", unit->gameObject())->AddComponent<HpBar>();
  // RefreshHp shows the HP share as the x scale of this node, which is what Fill reads back.
  bar->_tsHpBar = engine::SceneObject::Create("Fill", bar->gameObject())->transform();
  // Both directions are needed: the unit finds its bar to redraw it, and the bar reads the HP from
  // its unit.
  bar->_entity = unit;
  unit->_hpBar = bar;
  return bar;
}

float Fill(const HpBar* bar) { return bar->_tsHpBar->localScale().x; }

// A hero whose data model is gone.
class NoDataHero : public Entity {
 public:
  // The scene still has a data model; only this unit cannot reach it. A getter that went around
  // GetData would therefore be noticed.
  MNData* GetData() const override { return nullptr; }
};

// One row of the damage table. The defaults change nothing, so a row shows only the inputs it is
// about.
struct DamageCase {
  const char* what;
  int64_t base;
  int64_t atkLevel = 0;  // 2 per level
  bool wing8 = false;    // +2000 while owned
  int32_t relicAtk = 0;
  int32_t itemDamage = 0;
  float damagePer = 0;
  int32_t rebirth = 0;
  // Empty means that no relic is equipped for this row.
  std::optional<int32_t> relic;  // 22 or 17
  // When set, the hero also becomes a clone, because the copy factor applies to clones only.
  std::optional<float> clonePer;
  float pet = 0;
  int64_t expected;
};

TEST(EntityStatsTest, HeroDamageGoldenTable) {
  // The row with every step runs 98765 + 20 = 98785, × 1.25 = 123481, × 0.45 = 55566, × 1.5 =
  // 83349, × 1.7 = 141693, cut to a whole number each time. The last two rows leave the 64-bit
  // range, one in the sum and one in a product, and both must end at its maximum.
  const DamageCase cases[] = {
      // A 32-bit sum would wrap; the float conversion rounds the 64-bit sum.
      {"64-bit sum", 1000000000000, 1000, true, 300, 2000000000, 0, 0, {}, {}, 0, 1002000023552},
      // (1 + 0.35) + (1 + 0.15) in float: relic 22 adds a tenth of the maximum mana (10), rebirth 3 × 0.05.
      {"items and rebirth", 12345, 0, false, 0, 0, 0.35f, 3, 22, {}, 0, 30862},
      {"clone", 12345, 0, false, 0, 0, 0.35f, 0, {}, 0.3f, 0, 4999},
      {"relic 17", 777, 0, false, 0, 0, 0, 0, 17, {}, 0, 1165},
      {"pet factor", 777, 0, false, 0, 0, 0, 0, {}, {}, 2.5f, 1942},
      // Each factor truncates before the next.
      {"every step", 98765, 10, false, 0, 0, 0.2f, 1, 17, 0.45f, 1.7f, 141693},
      {"sum wraps", kMax64 - 10, 100, false, 0, 0, 0, 0, {}, {}, 0, kMax64},
      {"product leaves the range", int64_t{1} << 62, 0, false, 0, 0, 0, 0, 17, {}, 3.0f, kMax64},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each row keeps relics and wings from leaking into the next one.
    BattleScene scene;
    if (c.relic) scene.withRelic(*c.relic);
    MNData& d = *scene.data;
    d.userData.atkLevel = c.atkLevel;
    if (c.wing8) d.AddWing(8);
    d.userData.rebirthLv = c.rebirth;
    d.relicsData.atkValue = c.relicAtk;
    d._eqItemData = std::make_shared<SSItemData>();
    d._eqItemData->damage = c.itemDamage;
    d._eqItemData->damagePer = c.damagePer;

    Entity* hero = MakeUnit(eTeamType::My, eUnitType::Hero);
    hero->_stats._damage = c.base;
    if (c.clonePer) {
      hero->_isCopy = true;
      hero->_copyDamagePer = *c.clonePer;
    }
    hero->_petDamageValue = c.pet;
    EXPECT_EQ(hero->GetDamage(), c.expected);
    // Non-heroes store the fixed value back, so this guards the split between the two branches of
    // GetDamage.
    EXPECT_EQ(hero->_stats._damage, c.base) << "a hero's base is never rewritten";
  }
}

TEST(EntityStatsTest, MonsterNumbersAreItsBaseStats) {
  BattleScene scene;
  // Relic 17 and pet 5 would change a hero's speeds and critical chance. They are equipped to show
  // that a monster ignores them.
  scene.withRelic(17).withPet(5, 30.0f, 0.0f);
  Entity* monster = MakeUnit(eTeamType::Enemy, eUnitType::Unit);
  monster->_stats._damage = -5;  // wrapped by the spawner
  monster->_stats._hpMax = -1;
  // Lies above the hero's cap of 25, so a cap applied to all units would be noticed.
  monster->_stats._atkSpeed = 30.0f;
  monster->_stats._criticalPer = 7.0f;
  EXPECT_EQ(monster->GetDamage(), kMax64);
  EXPECT_EQ(monster->_stats._damage, kMax64) << "stored back";
  // Unlike the damage, the fixed maximum is only returned; GetMaxHp is const and leaves the field
  // alone.
  EXPECT_EQ(monster->GetMaxHp(), kMax64);
  EXPECT_FLOAT_EQ(monster->GetAtkSpeed(), 30.0f) << "no cap for non-heroes";
  EXPECT_FLOAT_EQ(monster->GetCriticalPer(), 7.0f);
  EXPECT_FLOAT_EQ(monster->GetMoveSpeed(), 2.0f);
  monster->SetAddMoveSpeed(100.5f);
  EXPECT_FLOAT_EQ(monster->GetMoveSpeed(), 102.5f);
}

TEST(EntityStatsTest, HeroGettersAddItemsRelicsAndPets) {
  BattleScene scene;
  scene.withRelic(17).withRelic(13).withPet(1, 40.0f, 0.0f).withPet(4, 25.0f, 0.0f).withPet(5, 12.0f, 0.0f);
  MNData& d = *scene.data;
  d._eqItemData = std::make_shared<SSItemData>();
  d._eqItemData->criticalPer = 3.0f;
  d._eqItemData->criticalDmg = 0.5f;
  d._eqItemData->atkSpd = 1.0f;
  d._eqItemData->moveSpeed = 1.0f;
  // Four levels add 20, which joins the base of 7 further down.
  d.userData.hpSpdLevel = 4;
  Entity* hero = MakeUnit(eTeamType::My, eUnitType::Hero);
  hero->_stats._hpSpd = 7;
  hero->SetAddMoveSpeed(0.5f);

  EXPECT_FLOAT_EQ(hero->GetCriticalPer(), 0.0f + 3.0f + 12.0f);
  EXPECT_FLOAT_EQ(hero->GetCriticalDamage(), 2.0f + 0.5f + 0.4f);
  // The extra 0.5 stays outside the relic's factor; scaled along with the rest it would give 5.25
  // instead of 5.
  EXPECT_FLOAT_EQ(hero->GetMoveSpeed(), (2.0f + 1.0f) * 1.5f + 0.5f);
  EXPECT_FLOAT_EQ(hero->GetAtkSpeed(), (1.0f + 1.0f) * 1.5f);
  EXPECT_EQ(hero->GetHpSpd(), 7 + 20);
  EXPECT_FLOAT_EQ(hero->GetHpSpdTimeScale(), 2.0f + 0.25f);
  // Every unit reads the tempo from the data model.
  EXPECT_FLOAT_EQ(MakeUnit(eTeamType::Enemy, eUnitType::Unit)->GetHpSpdTimeScale(), 2.25f);

  // The attack speed stops at 25, however the factors stack.
  hero->_petAtkSpdValue = 10.0f;
  // Before the cap the product is 2 × 1.5 × 10 = 30.
  EXPECT_FLOAT_EQ(hero->GetAtkSpeed(), 25.0f);
  // A high base alone must hit the cap as well; the pet factor is switched off again with 0.
  hero->_stats._atkSpeed = 100.0f;
  hero->_petAtkSpdValue = 0.0f;
  EXPECT_FLOAT_EQ(hero->GetAtkSpeed(), 25.0f);
}

// Levels and an arena are set up in the scene, so a term that did not come through this hero's
// empty data model would raise one of the numbers.
TEST(EntityStatsTest, AHeroWithoutADataModelReadsZeroForEveryDataTerm) {
  BattleScene scene;
  scene.data->userData.atkLevel = 50;
  scene.data->userData.hpLevel = 50;
  // A mode that doubles HP, so the plain 300 below proves that the arena step was skipped.
  scene.game->pvpController = std::make_shared<PvpController>(eStageType::PVPRoomMulti);
  auto* hero = engine::SceneObject::Create("Hero")->AddComponent<NoDataHero>();
  hero->_unitType = eUnitType::Hero;
  hero->_stats._damage = 40;
  hero->_stats._hpMax = 300;
  hero->_stats._hpSpd = 3;
  EXPECT_EQ(hero->GetDamage(), 40);
  EXPECT_EQ(hero->GetMaxHp(), 300) << "the base, without the arena factor";
  EXPECT_EQ(hero->GetHpSpd(), 3);
  EXPECT_FLOAT_EQ(hero->GetCriticalPer(), 0.0f);
  EXPECT_FLOAT_EQ(hero->GetHpSpdTimeScale(), 1.0f);
}

TEST(EntityStatsTest, HeroMaxHpWithRebirthAndTheArenaTier) {
  BattleScene scene;
  MNData& d = *scene.data;
  d.userData.hpLevel = 3;
  d.userData.rebirthLv = 2;
  d.relicsData.hpValue = 20;
  d._eqItemData = std::make_shared<SSItemData>();
  d._eqItemData->maxHp = 500;
  Entity* hero = MakeUnit(eTeamType::My, eUnitType::Hero);
  // (100 + 150 + 500 + 20) × 1.1 in float.
  EXPECT_EQ(hero->GetMaxHp(), 847);

  auto tier = scene.spec->GetSpecMyPvpData<MNData>();
  ASSERT_NE(tier, nullptr);
  // With a tier factor of 1 the loop below could not tell whether the factor was applied at all.
  ASSERT_GT(tier->hpPer, 1);
  // Training doubles as well, because the code singles out one-on-one and treats all other modes
  // alike.
  const struct {
    eStageType stage;
    int64_t factor;
  } rooms[] = {{eStageType::PVPRoom, 1}, {eStageType::PVPRoomMulti, 2}, {eStageType::Training, 2}};
  for (const auto& room : rooms) {
    scene.game->pvpController = std::make_shared<PvpController>(room.stage);
    EXPECT_EQ(hero->GetMaxHp(), 847 * tier->hpPer * room.factor) << static_cast<int>(room.stage);
  }
  // Without the controller the old value returns at once, so nothing of the arena is kept in the
  // unit.
  scene.game->pvpController.reset();
  EXPECT_EQ(hero->GetMaxHp(), 847);
}

TEST(EntityStatsTest, HpOperations) {
  BattleScene scene;
  Entity* unit = MakeUnit(eTeamType::Enemy, eUnitType::Unit);
  HpBar* bar = AttachBar(unit);
  unit->_stats._hpMax = 1000;
  // Fills the HP from the new maximum, which gives the steps below a start at 1000.
  unit->_stats.ResetData(*unit);
  EXPECT_EQ(unit->GetHp(), 1000);
  EXPECT_FLOAT_EQ(unit->GetHpPer(), 1.0f);

  unit->SetHp(-400);
  EXPECT_EQ(unit->GetHp(), 600);
  unit->SetHp(5000);
  EXPECT_EQ(unit->GetHp(), 1000) << "at most the maximum";
  // 1000 - 5000 is far below 0, and the floor lifts it to 1. The bar then shows 1 / 1000.
  unit->SetHp(-5000);
  EXPECT_EQ(unit->GetHp(), 1) << "at least 1";
  EXPECT_FLOAT_EQ(Fill(bar), 0.001f) << "every change redraws the bar";

  unit->_stats._hp = 600;
  // The share 0 must leave the 600 HP alone instead of killing the unit.
  unit->UpgradedRefreshHp(0.0f);
  EXPECT_EQ(unit->GetHp(), 600);
  unit->UpgradedRefreshHp(0.25f);
  EXPECT_EQ(unit->GetHp(), 250);
  EXPECT_FLOAT_EQ(Fill(bar), 0.25f);

  // Right after the maximum drops the fraction passes 1.
  unit->_stats._hpMax = 125;
  // The HP is still 250 while the maximum is now 125, and GetHpPer does not clamp the quotient.
  EXPECT_FLOAT_EQ(unit->GetHpPer(), 2.0f);

  // Dead: the fraction is 0 even with a maximum of 0; a rescale does nothing; SetHp(0) leaves 1 HP.
  unit->_stats._hp = 0;
  unit->_stats._hpMax = 0;
  EXPECT_TRUE(unit->IsDeath());
  // Without the death check this would be 0 / 0, which is not a number and would not compare equal
  // to 0.
  EXPECT_EQ(unit->GetHpPer(), 0.0f);
  unit->_stats._hpMax = 100;
  // The maximum is back at 100, so a rescale that forgot the death check would bring the unit back
  // with 100 HP.
  unit->UpgradedRefreshHp(1.0f);
  EXPECT_EQ(unit->GetHp(), 0);
  // Adds 0 to 0; the floor of 1 alone brings the unit back to life.
  unit->SetHp(0);
  EXPECT_EQ(unit->GetHp(), 1);
  EXPECT_FALSE(unit->IsDeath());
}

TEST(EntityStatsTest, HpBarRefreshSkipsClonesAndReachesTheBossBar) {
  BattleScene scene;
  Entity* boss = MakeUnit(eTeamType::Enemy, eUnitType::Boss);
  HpBar* bar = AttachBar(boss);
  boss->_stats._hp = 50;
  boss->_stats._hpMax = 100;
  // One call must reach both the unit's own bar and the boss bar on the screen.
  boss->RefreshHpBar();
  EXPECT_FLOAT_EQ(Fill(bar), 0.5f);
  EXPECT_EQ(scene.hud->bossHpBarRefreshCount, 1);

  MakeUnit(eTeamType::Enemy, eUnitType::Unit)->RefreshHpBar();  // no bar, no boss: nothing
  EXPECT_EQ(scene.hud->bossHpBarRefreshCount, 1);

  boss->_isCopy = true;
  // The HP moves to 10 so that a redraw would show 0.1; the bar staying at 0.5 proves that the
  // clone check came first.
  boss->_stats._hp = 10;
  boss->RefreshHpBar();
  EXPECT_FLOAT_EQ(Fill(bar), 0.5f) << "a clone never redraws";
  EXPECT_EQ(scene.hud->bossHpBarRefreshCount, 1);
}

TEST(EntityStatsTest, ManaGoesThroughTheCasterAndReadsZeroWithoutOne) {
  BattleScene scene;
  Entity* hero = MakeUnit(eTeamType::My, eUnitType::Hero);
  ASSERT_NE(hero->GetSkillEntity(), nullptr) << "a unit made without a caster gets one";
  // Taken as a starting value, so that only the pop caused by the heal effect is counted and not
  // earlier ones.
  const int64_t pops = BattleLog::Count(BattleLog::Kind::PoolPop);
  // A negative amount spends mana: 4 off a full 10 leaves 6, which is 0.6 of the maximum. No
  // effect is asked for here.
  hero->AddMana(-4, false);
  EXPECT_EQ(hero->GetMana(), 6.0f);
  EXPECT_FLOAT_EQ(hero->GetManaPercent(), 0.6f);
  EXPECT_EQ(hero->GetSkillCoolPercent(), 1.0f);
  // 6 + 50 would be 56, so the caster has to stop at 10. The effect flag is on and must take one
  // object from the pool.
  hero->AddMana(50, true);
  EXPECT_EQ(hero->GetMana(), 10.0f) << "capped at the maximum";
  EXPECT_EQ(hero->GetMaxMana(), 10);
  EXPECT_EQ(hero->GetManaSpeed(), 1.0f);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::PoolPop), pops + 1) << "the heal effect from the pool";

  hero->_skillEntity.reset();
  // Must return before it uses the missing caster, even with the effect asked for.
  hero->AddMana(50, true);
  EXPECT_EQ(hero->GetMana(), 0.0f);
  EXPECT_EQ(hero->GetMaxMana(), 0);
  EXPECT_EQ(hero->GetManaSpeed(), 0.0f);
  EXPECT_EQ(hero->GetManaPercent(), 0.0f);
  EXPECT_EQ(hero->GetSkillCoolPercent(), 0.0f);
  // Does not depend on the caster: this unit has no attack collider, and its size then reads 0.
  EXPECT_EQ(hero->GetAtkCollSize(), 0.0f);
}

}  // namespace
