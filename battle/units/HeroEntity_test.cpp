// The player's hero: hit intake, the counter guard, the low-HP heal, death paths, regeneration, the
// attack procs, the low-HP buffs and the look.
#include "battle/units/HeroEntity.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/units/HitInfo.h"
#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/num/Num.h"
#include "engine/random/Random.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "online/PvpController.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

// Records the free casts of the relic procs.
class CastingHero : public HeroEntity {
 public:
  // In call order, so a comparison with an expected list checks the sequence of the procs as well
  // as the choice.
  std::vector<eSkillType> casts;

 protected:
  // Recording replaces the real cast, so the procs leave the scripted rolls and the hero's stats
  // alone.
  void CastForced(eSkillType type) override { casts.push_back(type); }
};

// The fields go to withPet in this order. What they mean depends on the pet: for 22 the value is a
// dodge chance, for 23 a percentage taken off the damage, for 21 a counter's strength with its
// chance in the other field.
struct Pet {
  int32_t id;
  float value;
  float other;
};

bool Hit(HeroEntity* hero, Entity* from, int64_t damage, int64_t* landed = nullptr) {
  HitInfo hit;
  hit._entity = from;
  hit.Damage(damage);
  // BeHit works on this very object and rewrites its damage, so reading it afterwards gives what
  // landed. When the hit is refused outright that number says nothing, and the tests look at the
  // HP instead.
  const bool killed = hero->BeHit(hit);
  if (landed) *landed = hit.Damage();
  return killed;
}

// An attacker that stays out of the fight: not in the registry, not stepped.
Entity* Attacker(eUnitType type = eUnitType::Unit) {
  // Placed 30 units away, so the hero's attack circle does not reach it.
  Entity* unit = BattleScene::AddUnit<Entity>(eTeamType::Enemy, type, {30, 0, 0});
  unit->RemoveEntityManager();
  unit->gameObject()->SetActive(false);
  return unit;
}

class HeroEntityTest : public ::testing::Test {
 protected:
  template <class T = HeroEntity>
  T* Hero(engine::Vector3 at = {}) {
    T* hero = BattleScene::AddUnit<T>(eTeamType::My, eUnitType::Hero, at, {.skeleton = "hero_0"});
    // Each call makes the new hero the game's current one. An earlier hero stays in the scene and
    // can still be used through its own pointer.
    scene.game->_heroEntity = hero;
    return hero;
  }
  void Match(PvpState state) {
    // A new controller for each call, so no phase carries over from the match before.
    scene.game->pvpController = std::make_shared<PvpController>(eStageType::PVPRoom);
    scene.game->pvpController->SetState(state);
  }
  static void Clone(HeroEntity* hero) { hero->SetCopy(true, 50.0f, nullptr); }

  BattleScene scene;
  // A reference set up from the scene, so it must be declared after it: members are initialised in
  // the order of their declaration.
  MNData& data = *scene.data;
};

TEST(HeroEntity, HitIntake) {
  constexpr int64_t kBig = 4'000'000'000;
  // The percentages are added, not applied in turn: hero 8 takes off 50 and pet 23 another 30, so
  // 1000 lands as 200 and not 350. At 50 + 60 the result stops at 0. A single hit is cut to 1e9.
  // From a boss against 900 HP, 360 lands as 300, 540 as 450, and 180 in full; at 1 HP, half
  // rounds down to 0.
  const struct Row {
    const char* name;
    std::vector<Pet> pets = {};
    int32_t heroIdx = 0;
    eUnitType from = eUnitType::Unit;
    int64_t hp = 900;  // also the maximum when larger than the usual one
    int64_t damage = 100;
    int64_t landed = 100;  // the damage after the rules; -1: no hit at all
    bool clone = false;
    std::vector<int> rolls = {};
  } rows[] = {
      {.name = "plain"},
      {.name = "clone", .landed = -1, .clone = true},
      {.name = "dodge at value = roll", .pets = {{22, 30, 0}}, .landed = -1, .rolls = {30}},
      {.name = "no dodge above the value", .pets = {{22, 30, 0}}, .rolls = {31}},
      {.name = "pet 23 at 30", .pets = {{23, 30, 0}}, .landed = 70},
      {.name = "hero 8", .heroIdx = 8, .landed = 50},
      {.name = "hero 8 and pet 23 at 30", .pets = {{23, 30, 0}}, .heroIdx = 8, .damage = 1000, .landed = 200},
      {.name = "hero 8 and pet 23 at 60: nothing, never a heal", .pets = {{23, 60, 0}}, .heroIdx = 8, .landed = 0},
      {.name = "5e9 from a unit", .hp = kBig, .damage = 5'000'000'000, .landed = 1'000'000'000},
      {.name = "5e9 from a boss above half the HP",
       .from = eUnitType::Boss, .hp = 1'500'000'000, .damage = 5'000'000'000, .landed = 1'000'000'000},
      {.name = "boss 0.4 h", .from = eUnitType::Boss, .damage = 360, .landed = 300},
      {.name = "boss 0.6 h", .from = eUnitType::Boss, .damage = 540, .landed = 450},
      {.name = "boss 0.2 h", .from = eUnitType::Boss, .damage = 180, .landed = 180},
      {.name = "unit 0.9 h", .damage = 810, .landed = 810},
      {.name = "boss at HP 1", .from = eUnitType::Boss, .hp = 1, .damage = 1, .landed = 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // A new scene for each row, so pets, the equipped hero and unused rolls cannot leak into the
    // next one.
    BattleScene fresh;
    for (const Pet& p : row.pets) fresh.withPet(p.id, p.value, p.other);
    // Written into the equipped slot before the hero is created, so that the hero is built with
    // this index.
    fresh.data->userData.GetEqHeroList()[static_cast<size_t>(fresh.data->GetUserEqSlotIdx())] = row.heroIdx;
    HeroEntity* hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero);
    // The maximum is raised only for rows that need more than the usual one, which keeps the HP
    // set below within its maximum.
    if (row.hp > hero->GetMaxHp()) hero->_stats._hpMax = row.hp;
    hero->_stats._hp = row.hp;
    if (row.clone) hero->SetCopy(true, 50.0f, nullptr);
    Entity* from = Attacker(row.from);
    for (int r : row.rolls) fresh.random().ScriptInts({r});

    // A value that no row expects, so a result that was not written could not pass for a real one.
    int64_t landed = -2;
    EXPECT_FALSE(Hit(hero, from, row.damage, &landed));
    EXPECT_EQ(hero->GetHp(), row.hp - (row.landed < 0 ? 0 : row.landed));
    if (row.landed >= 0) {
      EXPECT_EQ(landed, row.landed);
    }
    // Nothing may be left over: a row with a scripted roll must have used it, so the dodge was
    // really rolled for.
    EXPECT_EQ(fresh.random().ScriptedLeft(), 0u);
  }
}

TEST_F(HeroEntityTest, ArenaPhasesTakeNoHpButTheCounterStillStrikes) {
  scene.withPet(21, 50, 100);  // always strikes back at half the hero's damage
  HeroEntity* hero = Hero();
  // The counter is half of the hero's damage, so a total of 400 strikes for 200. The amount is
  // worked out from GetDamage below and does not depend on bonuses.
  hero->_stats._damage = 400;
  for (PvpState state : {PvpState::Ready, PvpState::Finished, PvpState::Fight}) {
    SCOPED_TRACE(static_cast<int>(state));
    Match(state);
    hero->_stats._hp = hero->GetMaxHp();
    const int64_t hp = hero->GetHp();
    Entity* from = Attacker();
    // Far more than the counter takes, so the attacker survives and the loss can be read from its
    // HP.
    from->_stats._hp = 100000;
    const int64_t strike = engine::num::ScaleToInt64(hero->GetDamage(), 50.0f, 0.01f);
    scene.random().ScriptInts({100, 100});  // the counter's chance, then its critical roll: no critical
    EXPECT_FALSE(Hit(hero, from, 10));
    EXPECT_EQ(from->GetHp(), 100000 - strike);
    // The phase protects the hero's HP only. In Ready and Finished the 10 points are dropped while
    // the counter above lands as in a fight.
    EXPECT_EQ(hero->GetHp(), state == PvpState::Fight ? hp - 10 : hp);
  }
}

TEST_F(HeroEntityTest, ACounterIsNeverCounteredInTurn) {
  // The chance is 100, so a counter that could itself be countered would go back and forth, and
  // the count would pass 2.
  scene.withPet(21, 10, 100);
  HeroEntity* mine = Hero();
  HeroEntity* theirs = BattleScene::AddUnit<HeroEntity>(eTeamType::AI, eUnitType::Hero, {1, 0, 0});
  // Counting starts after both heroes are set up. The count is not reset between the two blows, so
  // the second exchange brings it from 2 to 4.
  BattleLog::SetMode(BattleLog::Mode::Counting);
  HitInfo hit = mine->GetHitInfo();
  theirs->BeHit(hit);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Hit), 2) << "the blow and one counter";
  hit = theirs->GetHitInfo();
  mine->BeHit(hit);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Hit), 4);
}

TEST_F(HeroEntityTest, LowHpPetHeal) {
  // Heals 50 % of the maximum once HP falls under 50 %.
  scene.withPet(15, 50, 50);
  HeroEntity* hero = Hero();
  Entity* from = Attacker();
  // GetMaxHp may add bonuses to the raw field, so the difference is taken off first. If the
  // bonuses came to 100, the field would be set to 900 and the total would be 1000.
  hero->_stats._hpMax = 1000 - (hero->GetMaxHp() - hero->_stats._hpMax);
  const int64_t max = hero->GetMaxHp();
  ASSERT_EQ(max, 1000);
  const int64_t heal = 500;
  const int64_t low = max * 6 / 10;  // leaves 40 %

  // In an arena room once a match, whatever the counter says.
  scene.withStage(eStageType::PVPRoom);
  LocalPrefsEx::setInt("PET_SKILL_COOL_15", 0);
  hero->_stats._hp = max;
  EXPECT_FALSE(Hit(hero, from, low));
  // 1000 - 600 leaves 400, under the limit, and the heal of 500 brings it to 900.
  EXPECT_EQ(hero->GetHp(), max - low + heal);
  EXPECT_TRUE(hero->_pvpPetHeal);
  EXPECT_FALSE(Hit(hero, from, low));
  // From 900 down to 300, again under the limit, but with the flag set there is no second heal.
  EXPECT_EQ(hero->GetHp(), max - 2 * low + heal) << "used up for the match";
  EXPECT_EQ(LocalPrefsEx::getInt("PET_SKILL_COOL_15", 30), 0);

  // A reset clears the flag and refills the HP, so the heal is available again for the next match.
  hero->ResetHero();
  EXPECT_FALSE(hero->_pvpPetHeal);
  EXPECT_EQ(hero->GetHp(), max);
  EXPECT_TRUE(Hit(hero, from, max)) << "a killing hit";
  // A hit that kills does not trigger the heal, so the flag stays unset although the HP fell below
  // the limit.
  EXPECT_FALSE(hero->_pvpPetHeal);
  EXPECT_TRUE(hero->IsDeath());

  // Elsewhere once per full counter.
  scene.withStage(eStageType::None);
  LocalPrefsEx::setInt("PET_SKILL_COOL_15", 30);
  HeroEntity* other = Hero({0, 5, 0});
  // The same raw maximum as the first hero, so that the amounts worked out for 1000 HP hold here
  // too.
  other->_stats._hpMax = hero->_stats._hpMax;
  other->_stats._hp = max;
  EXPECT_FALSE(Hit(other, from, low));
  EXPECT_EQ(other->GetHp(), max - low + heal);
  // The heal uses up the full counter and sets it back to 0. Ten seconds later it is still short
  // of full, so the next drop to 40 % stays there.
  EXPECT_EQ(LocalPrefsEx::getInt("PET_SKILL_COOL_15", 30), 0);
  scene.RunFor(10.0f);
  other->_stats._hp = max;
  EXPECT_FALSE(Hit(other, from, low));
  EXPECT_EQ(other->GetHp(), max - low) << "no heal 10 s later";
}

TEST_F(HeroEntityTest, DeathPaths) {
  Entity* from = Attacker();
  // The arena's first death with pet 18 is a full heal.
  scene.withPet(18, 30, 0).withStage(eStageType::PVPRoom);
  HeroEntity* hero = Hero();
  int dead = 0;
  hero->OnDead.Add([&](HeroEntity* h) { dead += h == hero; });
  // Hit reports a kill although the hero is back at full HP, so the return value alone does not
  // mean that the hero is gone. The event is not raised either.
  EXPECT_TRUE(Hit(hero, from, hero->GetMaxHp()));
  EXPECT_EQ(hero->GetHp(), hero->GetMaxHp());
  EXPECT_TRUE(hero->_pvpReborn);
  EXPECT_EQ(dead, 0);
  EXPECT_TRUE(Hit(hero, from, hero->GetMaxHp()));
  EXPECT_EQ(dead, 1) << "the second death is real";
  ASSERT_TRUE(scene.RunUntil([&] { return !hero->gameObject()->activeSelf(); }, 2.0f)) << "hidden at its end";
  // Longer than the 1 s after which a death elsewhere sends the stage back, so a wave lost in the
  // arena would show by now.
  scene.RunFor(1.5f);
  EXPECT_EQ(scene.game->downWaveCount, 0) << "the match decides";

  // Outside the arena: the stage goes back 1 s after the death animation, or pet 18 revives.
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready);
    scene.withStage(eStageType::None);
    // 30 is full and 29 is one short, so the two rounds sit on either side of the limit.
    LocalPrefsEx::setInt("PET_SKILL_COOL_18", ready ? 30 : 29);
    const int32_t downs = scene.game->downWaveCount;
    HeroEntity* h = Hero({0, 3, 0});
    int raised = 0;
    h->OnDead.Add([&](HeroEntity*) { ++raised; });
    EXPECT_TRUE(Hit(h, from, h->GetMaxHp()));
    // Unlike the heal in the arena, a revive here follows a real death: the event is raised once
    // in both rounds.
    EXPECT_EQ(raised, 1);
    // The end of the death animation hides the hero, or the revive shows it at once with full HP.
    ASSERT_TRUE(scene.RunUntil([&] { return ready ? !h->IsDeath() : !h->gameObject()->activeSelf(); }, 2.0f));
    scene.RunFor(1.1f);
    if (ready) {
      EXPECT_TRUE(h->gameObject()->activeSelf());
      EXPECT_EQ(h->GetHp(), h->GetMaxHp());
      EXPECT_EQ(scene.game->downWaveCount, downs);
    } else {
      EXPECT_FALSE(h->gameObject()->activeSelf());
      EXPECT_EQ(scene.game->downWaveCount, downs + 1);
    }
  }
}

// At a rate of 10 or more a tenth is paid every 0.1 s. A tenth of 9 would round down to 0, so
// smaller rates are paid whole once a second, or every 0.5 s with relic 13.
TEST(HeroEntity, Regeneration) {
  const struct Row {
    const char* name;
    int64_t rate;
    bool relic13;
    std::vector<std::pair<float, int64_t>> steps;  // frame time, HP gained by then
  } rows[] = {
      {"rate 10: a tenth every 0.1 s", 10, false, {{0.05f, 0}, {0.05f, 1}, {0.1f, 2}}},
      {"rate 9: all of it every second", 9, false, {{0.5f, 0}, {0.25f, 0}, {0.25f, 9}}},
      {"relic 13 doubles the tempo", 9, true, {{0.25f, 0}, {0.25f, 9}}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    BattleScene fresh;
    if (row.relic13) fresh.withRelic(13);
    HeroEntity* hero = BattleScene::AddUnit<HeroEntity>(eTeamType::My, eUnitType::Hero);
    // As with the maximum HP elsewhere, the raw field is corrected by whatever GetHpSpd adds, so
    // that the total is exactly the row's rate.
    hero->_stats._hpSpd = row.rate - (hero->GetHpSpd() - hero->_stats._hpSpd);
    ASSERT_EQ(hero->GetHpSpd(), row.rate);
    // Half the maximum leaves room for the gain, which is measured from this start and not from
    // the step before.
    hero->_stats._hp = hero->GetMaxHp() / 2;
    const int64_t start = hero->GetHp();
    for (auto [dt, gained] : row.steps) {
      fresh.Step(dt);
      EXPECT_EQ(hero->GetHp() - start, gained) << "after a step of " << dt;
    }
  }
}

TEST_F(HeroEntityTest, AttackProcs) {
  scene.withRelic(18).withRelic(19).withRelic(29);
  CastingHero* hero = Hero<CastingHero>();
  const struct Row {
    // The first roll decides AssassinKnifeBlades, the second AssassinProjectile, the third
    // ThunderStroke. In the first two rows 4 passes and 5 fails for both of the first skills.
    std::vector<int> rolls;
    std::vector<eSkillType> casts;
  } rows[] = {
      {{4, 5, 1}, {eSkillType::AssassinKnifeBlades, eSkillType::ThunderStroke}},
      {{5, 4, 100}, {eSkillType::AssassinProjectile}},
      {{1, 1, 1}, {eSkillType::AssassinKnifeBlades, eSkillType::AssassinProjectile, eSkillType::ThunderStroke}},
  };
  for (const Row& row : rows) {
    hero->casts.clear();
    for (int r : row.rolls) scene.random().ScriptInts({r});
    hero->Attack();
    EXPECT_EQ(hero->casts, row.casts);
    // All three rolls are used up even in rows where some miss, so one relic's result does not
    // skip the roll of the next.
    EXPECT_EQ(scene.random().ScriptedLeft(), 0u);
  }

  // The heal of pet 6 and the mana of pet 8 roll after the relics.
  scene.withPet(6, 10, 50);
  hero->_stats._hp = 1;
  // Three misses for the relics, then 50 for pet 6, whose chance is 50: a roll equal to the chance
  // still passes. The heal is 10 % of the maximum on top of 1 HP.
  scene.random().ScriptInts({100, 100, 100, 50});
  hero->Attack();
  EXPECT_EQ(hero->GetHp(), 1 + engine::num::ScaleToInt64(hero->GetMaxHp(), 10.0f, 0.01f));

  // A clone rolls nothing.
  Clone(hero);
  hero->casts.clear();
  hero->Attack();
  EXPECT_TRUE(hero->casts.empty());
  EXPECT_EQ(scene.random().ScriptedLeft(), 0u);
}

TEST_F(HeroEntityTest, TheEnhancedRunStrikesOnlyATarget) {
  HeroEntity* hero = Hero();
  hero->_isThunderRunEnhance = true;
  BattleLog::SetMode(BattleLog::Mode::Counting);
  hero->Attack();
  // Without a target the stroke is not even taken from the pool, so an attack into the air costs
  // nothing.
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::PoolPop), 0);
  hero->_target = Attacker();  // far outside the attack circle: no hit, only the stroke
  hero->Attack();
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::PoolPop), 1);
}

TEST_F(HeroEntityTest, LowHpBuffsAtTheThreshold) {
  scene.withPet(13, 1.5f, 50).withPet(14, 2.0f, 50);
  HeroEntity* hero = Hero();
  hero->_stats._hpMax = 1000 - (hero->GetMaxHp() - hero->_stats._hpMax);
  ASSERT_EQ(hero->GetMaxHp(), 1000);
  // Of 1000 HP, 501 is just over the 50 % limit and gives nothing, while exactly 500 already
  // counts as low. The bonus is the same at 1 HP, so it does not grow as HP falls.
  for (auto [hp, damage, speed] : {std::tuple{501, 0.0f, 0.0f}, std::tuple{500, 1.5f, 2.0f}, std::tuple{1, 1.5f, 2.0f}}) {
    hero->_stats._hp = hp;
    // The buffs are brought up to date during a frame, so changing the HP shows in these fields
    // only after a step.
    scene.Step();
    EXPECT_FLOAT_EQ(hero->_petDamageValue, damage) << hp;
    EXPECT_FLOAT_EQ(hero->_petAtkSpdValue, speed) << hp;
  }
}

TEST_F(HeroEntityTest, Look) {
  // Set before the hero exists, because the preference is read when the hero is created.
  LocalPrefsEx::setInt("AUTO_SKILL", 1);
  HeroEntity* hero = Hero();
  EXPECT_TRUE(hero->_autoSkill) << "read at creation";
  auto part = [hero](const char* name) { return engine::SceneObject::Create(name, hero->gameObject()); };
  hero->_goTrail = {part("Trail"), part("TrailDevil")};
  for (int i = 0; i < 3; ++i) hero->_goWing.push_back(part("Wing"));
  hero->_goWing.push_back(nullptr);  // a missing wing object is skipped
  hero->_goRelics17Fx = part("Aura");
  // A null reference counts as not shown, so a missing object and a hidden one look the same to
  // these checks.
  auto shown = [](const engine::Ref<engine::SceneObject>& o) { return o && o->activeSelf(); };

  hero->SetHeroSkeleton(2);
  EXPECT_EQ(hero->_heroIdx, 2);
  EXPECT_FALSE(shown(hero->_goTrail[0]));
  EXPECT_TRUE(shown(hero->_goTrail[1]));
  hero->RefreshTrail(0);
  EXPECT_TRUE(shown(hero->_goTrail[0]));
  EXPECT_FALSE(shown(hero->_goTrail[1]));

  // The equipped wing is counted from 1, so 2 shows the object at index 1 and hides its
  // neighbours.
  data.userData.wingEqIdx = 2;
  hero->RefreshWing();
  EXPECT_EQ((std::vector<bool>{shown(hero->_goWing[0]), shown(hero->_goWing[1]), shown(hero->_goWing[2])}),
            (std::vector<bool>{false, true, false}));
  hero->RefreshReleics();
  EXPECT_FALSE(shown(hero->_goRelics17Fx));
  scene.withRelic(17);
  hero->RefreshReleics();
  EXPECT_TRUE(shown(hero->_goRelics17Fx));

  Clone(hero);
  hero->RefreshTrail(2);
  hero->RefreshWing();
  // Trail 0, wing 1 and the aura were visible just before the hero became a clone, and index 2
  // would normally show the other trail. None of them may remain, the aura included, although
  // RefreshReleics is not called again.
  for (const auto& o : {hero->_goTrail[0], hero->_goTrail[1], hero->_goWing[1], hero->_goRelics17Fx}) {
    EXPECT_FALSE(shown(o));
  }
  LocalPrefsEx::setInt("AUTO_SKILL", 2);
  EXPECT_FALSE(Hero({0, 4, 0})->_autoSkill) << "only 1 is on";
}

}  // namespace
