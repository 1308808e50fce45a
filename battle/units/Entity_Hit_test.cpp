// Hits on the attacker's and the defender's side, damage numbers, the training dummy and healing.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/effects/DamageText.h"
#include "battle/units/Entity.h"
#include "battle/units/HitInfo.h"
#include "battle/units/HpBar.h"
#include "data/player/MNData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/random/Random.h"
#include "flow/MNGame.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();

// Records what the base hands to the overridable steps.
class TestUnit : public Entity {
 public:
  // Stands in for the real death step, so a killed unit stays around to be inspected, and notes
  // the HP that BeHit had left when it called.
  void Death() override {
    ++deaths;
    hpAtDeath = GetHp();
  }
  // Counts calls apart from records, because BeHit makes the hand-off for a survived hit even when
  // its list is empty.
  void BeHitCC(HitInfo& hitInfo) override {
    ++ccHandOffs;
    ccRecords += static_cast<int32_t>(hitInfo._ccData.size());
  }
  int32_t deaths = 0;
  // Starts at a value a clamped HP cannot have, so 0 proves that Death ran and saw 0.
  int64_t hpAtDeath = -1;
  int32_t ccHandOffs = 0;
  int32_t ccRecords = 0;
};

// HP and maximum start equal, and passing 0 gives a unit that is dead from the start. The fields
// are set after AddComponent, so they replace whatever the component began with.
TestUnit* MakeUnit(eTeamType team, eUnitType type, int64_t hp = 100) {
  auto* unit = engine::SceneObject::Create("Unit")->AddComponent<TestUnit>();
  unit->_teamType = team;
  unit->_unitType = type;
  unit->_stats._hp = hp;
  unit->_stats._hpMax = hp;
  return unit;
}

CCData Stun(float time) {
  CCData data;
  data._time = time;
  data._ccType = eCCType::Stun;
  return data;
}

// Only the damage is filled in. There is no attacker, so tests that need one set _entity
// themselves.
HitInfo Hit(int64_t damage) {
  HitInfo hit;
  hit.Damage(damage);
  return hit;
}

// Gives each test its own scene whose pool can hand out damage numbers. EntityHitNoNumberTest
// leaves this fixture out to get a pool without them.
class EntityHitTest : public ::testing::Test {
 protected:
  EntityHitTest() {
    scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 1);
  }

  // The numbers running now, oldest first.
  static std::vector<DamageText*> Numbers() { return engine::FindObjectsOfType<DamageText>(); }

  // The boss-damage passive in the first slot, its damage 50: a boss takes 1.5 times.
  void EquipBossPassive() {
    scene.withSlots(eSkillType::PassiveAdditionalDamageToBoss, eSkillType::None, eSkillType::None, eSkillType::None);
    auto skill = scene.data->GetSkillData(eSkillType::PassiveAdditionalDamageToBoss);
    // A failed ASSERT in here ends this helper only, not the test that called it.
    ASSERT_NE(skill, nullptr);
    // The spec row is copied before it is changed, so other holders of the shared row keep their
    // values.
    auto row = std::make_shared<SpecSkillMetaData>(skill->specSkill ? *skill->specSkill : SpecSkillMetaData{});
    row->damage = 50.0f;
    // With no upgrade value the skill's damage is the plain 50, which gives the factor 1 + 50 /
    // 100.
    row->upValue = 0.0f;
    skill->specSkill = row;
    ASSERT_TRUE(scene.data->IsSkillEquipped(static_cast<int32_t>(eSkillType::PassiveAdditionalDamageToBoss)));
  }

  BattleScene scene;
};

// The passive is equipped and the critical chance is 100, so a missing team check would show up at
// once in the flags.
TEST_F(EntityHitTest, NotThePlayersSideHitsRedWithoutRollOrBossFlag) {
  EquipBossPassive();
  TestUnit* monster = MakeUnit(eTeamType::Enemy, eUnitType::Unit);
  monster->_stats._damage = 77;
  monster->_stats._criticalPer = 100.0f;
  // One roll is scripted and must still be waiting after GetHitInfo, which proves that the early
  // return comes before the draw.
  scene.random().ScriptInts({1});
  HitInfo hit = monster->GetHitInfo();
  EXPECT_EQ(scene.random().ScriptedLeft(), 1u) << "no roll drawn";
  EXPECT_EQ(hit.Damage(), 77);
  EXPECT_EQ(hit._entity.get(), monster);
  EXPECT_EQ(hit._fontColor, engine::Color::red());
  EXPECT_EQ(hit._fontSize, 40);
  EXPECT_FALSE(hit._isCritical);
  EXPECT_FALSE(hit._isBossHardDamage);

  // The AI team is not the player's side either, and the larger font follows the unit type, not
  // the team.
  TestUnit* boss = MakeUnit(eTeamType::AI, eUnitType::Boss);
  EXPECT_EQ(boss->GetHitInfo()._fontSize, 60);
}

TEST_F(EntityHitTest, ThePlayersSideRollsTheCriticalAndCarriesTheBossFlag) {
  TestUnit* unit = MakeUnit(eTeamType::My, eUnitType::Unit);
  unit->_stats._damage = 1001;
  unit->_stats._criticalDmg = 2.35f;
  // The rows sit on the edges: chances of 0 and 0.5 against the lowest roll, 50 against 50 and 51,
  // and 100 against the highest roll.
  const struct {
    float chance;
    int roll;
    bool critical;
  } rolls[] = {{0.0f, 1, false}, {0.5f, 1, false}, {50.0f, 50, true}, {50.0f, 51, false}, {100.0f, 100, true}};
  for (const auto& r : rolls) {
    SCOPED_TRACE(r.chance);
    unit->_stats._criticalPer = r.chance;
    scene.random().ScriptInts({r.roll});
    HitInfo hit = unit->GetHitInfo();
    EXPECT_EQ(hit._isCritical, r.critical) << "roll " << r.roll;
    EXPECT_EQ(hit.Damage(), r.critical ? 2352 : 1001);  // 1001 × 2.35 in float, truncated
    EXPECT_EQ(hit._fontColor, engine::Color::white());
    EXPECT_FALSE(hit._isBossHardDamage);
  }
  // The same unit is turned into a clone, and its chance goes back to 0 so that no critical can
  // mix into the colour check.
  unit->_isCopy = true;
  unit->_stats._criticalPer = 0.0f;
  EXPECT_EQ(unit->GetHitInfo()._fontColor, engine::Color::gray());

  // Only the equipped passive changes between the two flag checks, so it alone turns the flag on.
  EquipBossPassive();
  EXPECT_TRUE(unit->GetHitInfo()._isBossHardDamage);
}

// One unit for each reason in BeHit's first check: a clone, a hidden unit and a dead one. None may
// lose HP, die, receive crowd control or appear in the battle log.
TEST_F(EntityHitTest, IgnoredHitsChangeNothing) {
  TestUnit* clone = MakeUnit(eTeamType::Enemy, eUnitType::Unit);
  clone->_isCopy = true;
  TestUnit* hidden = MakeUnit(eTeamType::Enemy, eUnitType::Unit);
  hidden->SetHide(true);
  EXPECT_TRUE(hidden->IsHide());
  // HP of 0 is enough to count as dead; no Death call is needed.
  TestUnit* dead = MakeUnit(eTeamType::Enemy, eUnitType::Unit, 0);
  for (TestUnit* unit : {clone, hidden, dead}) {
    HitInfo hit = Hit(500);
    EXPECT_FALSE(unit->BeHit(hit));
    EXPECT_EQ(unit->deaths, 0);
    EXPECT_EQ(unit->ccHandOffs, 0);
  }
  EXPECT_EQ(clone->GetHp(), 100);
  EXPECT_EQ(hidden->GetHp(), 100);
  EXPECT_EQ(dead->GetHp(), 0);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Hit), 0);
  hidden->SetHide(false);
  EXPECT_FALSE(hidden->IsHide());
}

TEST_F(EntityHitTest, TheBossFactorIsWrittenIntoTheHitOnBossesOnly) {
  EquipBossPassive();
  TestUnit* hero = MakeUnit(eTeamType::My, eUnitType::Hero);
  // Checks the factor alone first, so a wrong result further down points at BeHit and not at the
  // skill data.
  EXPECT_FLOAT_EQ(hero->GetBossAdditionalDamage(), 1.5f);
  TestUnit* boss = MakeUnit(eTeamType::Enemy, eUnitType::Boss, 10000);
  TestUnit* monster = MakeUnit(eTeamType::Enemy, eUnitType::Unit, 10000);

  // The hit object itself must change: 1000 × 1.5 = 1500, which takes the boss from 10000 to 8500.
  HitInfo onBoss = Hit(1000);
  onBoss._entity = hero;
  onBoss._isBossHardDamage = true;
  boss->BeHit(onBoss);
  EXPECT_EQ(onBoss.Damage(), 1500);
  EXPECT_EQ(boss->GetHp(), 8500);

  // The same attacker and flag against a normal monster leave the hit at 1000, so the target's
  // type decides.
  HitInfo onMonster = Hit(1000);
  onMonster._entity = hero;
  onMonster._isBossHardDamage = true;
  monster->BeHit(onMonster);
  EXPECT_EQ(onMonster.Damage(), 1000);
  EXPECT_EQ(monster->GetHp(), 9000);

  // The attacker is gone before the hit lands: no factor.
  HitInfo orphan = Hit(1000);
  // With _entity left empty the flag is set but nobody can supply a factor, so the boss goes from
  // 8500 to 7500.
  orphan._isBossHardDamage = true;
  boss->BeHit(orphan);
  EXPECT_EQ(orphan.Damage(), 1000);
  EXPECT_EQ(boss->GetHp(), 7500);
}

TEST_F(EntityHitTest, TheTrainingDummyTakesASliverAndReportsTheFullHit) {
  TestUnit* dummy = MakeUnit(eTeamType::Enemy, eUnitType::Unit);
  // The tag alone makes a unit a dummy; team and type stay those of a normal monster.
  dummy->gameObject()->tag = "ScareCrow";
  int64_t reported = 0;
  dummy->OnHit.Add([&](int64_t damage) { reported += damage; });

  // The loss is 1,000,000 × 0.00001 = 10, so 100 HP become 90, while the listener and the damage
  // number both get the full million.
  HitInfo million = Hit(1000000);
  EXPECT_FALSE(dummy->BeHit(million));
  EXPECT_EQ(reported, 1000000);
  EXPECT_EQ(dummy->GetHp(), 90);
  ASSERT_EQ(Numbers().size(), 1u);
  EXPECT_EQ(Numbers()[0]->_txtMesh->text(), " 1.00M") << "the number shows the full hit";

  // This hit costs 1000 but only 90 HP are left. The dummy is first set to the 64-bit maximum and
  // then loses the 1000.
  HitInfo big = Hit(100000000);
  dummy->BeHit(big);
  EXPECT_EQ(dummy->GetHp(), kMax64 - 1000) << "filled up before a hit it could not take";

  const int64_t before = dummy->GetHp();
  // 99,999 × 0.00001 is just under 1 and truncates to 0, so the HP stays put although the hit is
  // still reported.
  HitInfo small = Hit(99999);
  dummy->BeHit(small);
  EXPECT_EQ(dummy->GetHp(), before);
  EXPECT_EQ(reported, 1000000 + 100000000 + 99999);
  EXPECT_EQ(dummy->deaths, 0);
}

// Follows one monster from 300 HP over 180 to 0, then hits it once more after its death.
TEST_F(EntityHitTest, TheHitThatTakesTheLastHpKillsAfterDeathRan) {
  TestUnit* monster = MakeUnit(eTeamType::Enemy, eUnitType::Unit, 300);
  TestUnit* hero = MakeUnit(eTeamType::My, eUnitType::Hero);

  HitInfo first = Hit(120);
  first._entity = hero;
  // A single record on a survived hit, so one hand-off must bring exactly one record.
  first._ccData.Add(Stun(1.0f));
  EXPECT_FALSE(monster->BeHit(first));
  EXPECT_EQ(monster->GetHp(), 180);
  EXPECT_EQ(monster->ccHandOffs, 1);
  EXPECT_EQ(monster->ccRecords, 1);

  // The damage equals the remaining HP, the smallest hit that still kills. Death must run once and
  // already see 0.
  HitInfo exact = Hit(180);
  exact._entity = hero;
  EXPECT_TRUE(monster->BeHit(exact));
  EXPECT_EQ(monster->deaths, 1);
  EXPECT_EQ(monster->hpAtDeath, 0);
  EXPECT_EQ(monster->ccHandOffs, 1) << "no crowd control on the killing hit";

  // The dead unit ignores this hit, so BeHit answers false and Death does not run a second time.
  HitInfo late = Hit(50);
  EXPECT_FALSE(monster->BeHit(late));
  EXPECT_EQ(monster->deaths, 1);

  // An overkill stops at 0.
  TestUnit* other = MakeUnit(eTeamType::Enemy, eUnitType::Unit, 10);
  HitInfo overkill = Hit(1000);
  EXPECT_TRUE(other->BeHit(overkill));
  EXPECT_EQ(other->GetHp(), 0);

  // The three logged hits are 120, 180 and 1000. The late one was ignored before the log, and two
  // of the three killed.
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Hit), 3);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Kill), 2);
}

TEST_F(EntityHitTest, DamageNumbersStartWhileAtMostThirtyRun) {
  TestUnit* unit = MakeUnit(eTeamType::Enemy, eUnitType::Unit, 1000000);
  // The bar is a child of the unit at a height of 1.5. With the unit at 4 the number starts from
  // 5.5, and the text itself adds another 0.6.
  auto* bar = engine::SceneObject::Create("HpBar", unit->gameObject())->AddComponent<HpBar>();
  bar->transform()->SetLocalPosition({0, 1.5f, 0});
  unit->transform()->SetPosition({3, 4, 0});
  unit->_hpBar = bar;
  // The bar is switched off first, so finding it active later proves that the hit redrew it.
  bar->gameObject()->SetActive(false);

  // The count goes from 29 to 30 with the first hit and to 31 with the second, because a number
  // still starts at 30. The third hit finds 31 and gets none.
  scene.game->_damageTextCnt = 29;
  HitInfo normal = Hit(1234);
  normal._fontColor = engine::Color::white();
  normal._fontSize = 40;
  unit->BeHit(normal);
  ASSERT_EQ(Numbers().size(), 1u);
  const DamageText* number = Numbers()[0];
  EXPECT_EQ(number->_txtMesh->text(), " 1,234");
  EXPECT_EQ(number->_txtMesh->color(), engine::Color::white());
  EXPECT_EQ(number->_txtMesh->fontSize, 40);
  EXPECT_EQ(number->transform()->position(), engine::Vector3(3, 5.5f + 0.6f, 0)) << "raised above the HP bar";
  EXPECT_TRUE(bar->gameObject()->activeSelf()) << "the hit redrew the bar";

  // Its own font size is 40, so the 45 below can only come from the critical branch.
  HitInfo critical = Hit(99);
  critical._isCritical = true;
  critical._fontSize = 40;
  unit->BeHit(critical);
  ASSERT_EQ(Numbers().size(), 2u);
  const DamageText* crit = Numbers()[1];
  EXPECT_EQ(crit->_txtMesh->text(), "99");
  EXPECT_EQ(crit->_txtMesh->fontSize, 45);
  EXPECT_EQ(crit->_txtMesh->fontStyle, engine::render::FontStyle::Italic);
  EXPECT_EQ(scene.game->_damageTextCnt, 31);

  HitInfo dropped = Hit(5);
  unit->BeHit(dropped);
  EXPECT_EQ(Numbers().size(), 2u);
  EXPECT_EQ(unit->GetHp(), 1000000 - 1234 - 99 - 5) << "the hit itself lands";
  // The dropped number is not logged as one either, since the log call comes after the limit
  // check.
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::DamageNumber), 2);
}

// This scene has no \"DamageText\" template, so each of the three hits fails to get a number. The
// HP still falls from 100 to 70, and the pool is reported once.
TEST(EntityHitNoNumberTest, WithoutAPooledNumberHitsLandAndTheGapIsLoggedOnce) {
  BattleScene scene;
  TestUnit* unit = MakeUnit(eTeamType::Enemy, eUnitType::Unit, 100);
  for (int i = 0; i < 3; ++i) {
    HitInfo hit = Hit(10);
    unit->BeHit(hit);
  }
  EXPECT_EQ(unit->GetHp(), 70);
  EXPECT_EQ(scene.log().CountLevel(engine::LogLevel::Error), 1);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::DamageNumber), 0);
}

// Each row sets HP and maximum on a unit of its own and runs without the effect. The overflow row
// adds 10 to a value 5 below the 64-bit limit, so the sum turns negative and the unit is filled.
TEST_F(EntityHitTest, HealTable) {
  const struct {
    const char* what;
    int64_t hp, max, amount;
    // Lets a row heal a unit at 0 HP; the amount is then added to 0 and still capped at the
    // maximum.
    bool reborn;
    int64_t expected;
  } cases[] = {
      {"heals", 40, 100, 30, false, 70},
      {"stops at the maximum", 90, 100, 30, false, 100},
      {"dead stays dead", 0, 100, 30, false, 0},
      {"reborn comes back with the amount", 0, 100, 30, true, 30},
      {"reborn at most the maximum", 0, 100, 300, true, 100},
      // HP is 64-bit: above the 32-bit gold cap nothing is filled.
      {"large HP is not filled", 2100000000, 5000000000, 1, false, 2100000001},
      {"overflow fills", kMax64 - 5, kMax64, 10, false, kMax64},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestUnit* unit = MakeUnit(eTeamType::My, eUnitType::Unit);
    unit->_stats._hp = c.hp;
    unit->_stats._hpMax = c.max;
    unit->Heal(c.amount, false, c.reborn);
    EXPECT_EQ(unit->GetHp(), c.expected);
  }

  // This unit has 50 HP left but is in the Death state, so the state check alone must stop the
  // heal.
  TestUnit* dying = MakeUnit(eTeamType::My, eUnitType::Unit);
  dying->_stats._hp = 50;
  dying->_curState = eState::Death;
  dying->Heal(10, false, false);
  EXPECT_EQ(dying->GetHp(), 50) << "in the Death state";

  // HP lies below the maximum and the effect flag is on. The effect is looked up by its name and
  // must stand at the unit's position at normal scale.
  TestUnit* unit = MakeUnit(eTeamType::My, eUnitType::Unit, 100);
  unit->_stats._hp = 10;
  unit->transform()->SetPosition({2, 3, 0});
  unit->Heal(5, true, false);
  engine::SceneObject* fx = engine::SceneObject::Find("FX_Heal");
  ASSERT_NE(fx, nullptr) << "the heal effect shows";
  EXPECT_EQ(fx->transform()->position(), engine::Vector3(2, 3, 0));
  EXPECT_EQ(fx->transform()->localScale(), engine::Vector3::one());
}

// Gives the listed fields values that are easy to tell apart, so a field left out of CopyData
// shows up as a mismatch.
TEST(HitInfoTest, CopyDataCopiesEveryFieldAndItsOwnCrowdControl) {
  HitInfo source;
  source.Damage(42);
  source._fontSize = 7;
  source._desc = "desc";
  source._ccData.Add(Stun(3.0f));
  source._hommingEndPos = {1, 2, 3};
  source._addHomingAngleSpeed = 9.0f;
  source._isCritical = true;
  source._isBossHardDamage = true;

  HitInfo copy;
  copy.CopyData(source);
  EXPECT_EQ(copy.Damage(), 42);
  EXPECT_EQ(copy._fontSize, 7);
  EXPECT_EQ(copy._desc, "desc");
  EXPECT_EQ(copy._hommingEndPos, engine::Vector3(1, 2, 3));
  EXPECT_EQ(copy._addHomingAngleSpeed, 9.0f);
  EXPECT_TRUE(copy._isCritical);
  EXPECT_TRUE(copy._isBossHardDamage);
  ASSERT_EQ(copy._ccData.size(), 1u);
  // Changing the copy's record after copying shows whether the two lists share storage.
  copy._ccData[0]._time = 0.5f;
  EXPECT_EQ(source._ccData[0]._time, 3.0f) << "the copy's records are its own";

  // The inline list holds two records; a third is dropped.
  EXPECT_TRUE(source._ccData.Add(CCData{}));
  EXPECT_FALSE(source._ccData.Add(CCData{}));
  // One record was there already, so the first extra fits and the second is refused without
  // changing the size.
  EXPECT_EQ(source._ccData.size(), 2u);
}

}  // namespace
