// The skill caster: the gate, mana, the dispatch, the dash strikes and the clean-up.
#include "battle/skills/SkillEntity.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "battle/effects/FX_ChainLight.h"
#include "battle/effects/FX_ThunderTrap.h"
#include "battle/effects/FxSkill.h"
#include "battle/units/Entity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HitInfo.h"
#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/spec/ServerSpecData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/num/Num.h"
#include "engine/tween/Tween.h"
#include "framework/MNObjectPool.h"
#include "framework/PushObject.h"
#include "framework/Util.h"
#include "testing/BattleScene.h"

namespace {

using engine::Vector3;
using kelvaris::testing::BattleScene;

// Keeps every hit it takes.
class ProbeUnit : public Entity {
 public:
  // Holds copies made before the base class handles the hit, so entry 0 is the earliest hit and
  // keeps the values it arrived with.
  std::vector<HitInfo> hits;
  // Records first and hands on afterwards, so a hit the base ignores still counts.
  // DashStrikesThatKill needs this: the chain's link strikes a target that is already dead and
  // hits must still grow to 2.
  bool BeHit(HitInfo& hitInfo) override {
    hits.push_back(hitInfo);
    return Entity::BeHit(hitInfo);
  }
};

// Where and how each watched effect appeared.
struct Spawned {
  std::string name;
  Vector3 position;
  Vector3 scale;
  // Lets a test reach the live copy later, for example to read the FX_ChainLight component of the
  // second entry.
  engine::Ref<engine::SceneObject> obj;
};
// The log is one static list shared by all probes and outlives any single stage, which is why the
// Stage constructor empties it before anything can spawn.
std::vector<Spawned>& SpawnLog() {
  static std::vector<Spawned> log;
  return log;
}
// Appends one entry for each enable after the first. Position and scale are read at the moment of
// enabling, so code under test has to place and scale an effect before switching it on for the log
// to show it.
class SpawnProbe : public engine::Component {
 protected:
  // The first enable is the pool making the copy.
  void OnEnable() override {
    if (made_)
      SpawnLog().push_back({gameObject()->name(), transform()->position(), transform()->localScale(), gameObject()});
    made_ = true;
  }

 private:
  // Belongs to the one copy and is not reset, so a copy that goes back to the pool and comes out
  // again is logged on each later enable.
  bool made_ = false;
};

// An effect the clean-up can cancel; counts its cancels and returns itself.
class CancelProbe : public FxSkill {
 public:
  int removes = 0;
  // The count goes up before the pool is looked for, so a cancel is counted even when no pool is
  // there to take the object back.
  void RemoveObject() override {
    ++removes;
    if (MNObjectPool* pool = MNObjectPool::instance.get()) pool->PushToPool("FX_TestCancel", gameObject());
  }
};

// A cancel that, like the blossom strike's, acts only while its object is active.
class ActiveOnlyCancel : public FxSkill {
 public:
  int removes = 0;
  void RemoveObject() override {
    // Neither path hands the object to the pool. When the free list grows by one in the clean-up
    // test, the caster's own clean-up must have put it there.
    if (!gameObject()->activeSelf()) return;
    ++removes;
  }
};

// A stage with a frozen hero whose caster regains no mana by itself.
struct Stage {
  // The templates are registered before the hero exists, so a cast can find its effects from the
  // start. The hero comes next because the caster is fetched from it.
  Stage() {
    SpawnLog().clear();
    for (const char* name :
         {"FX_BlackHide", "FX_BlackSlash", "FX_FireDash", "FX_FireDashSlash", "FX_ThunderDash", "FX_ChainLight",
          "FX_ThunderTrap"}) {
      // The name is captured by value, so the callback does not refer to the loop variable. The
      // pointer stays valid because it points at a string literal.
      scene.AddTemplate(*scene.objectPool, name, [name](engine::SceneObject& root) {
        auto* push = root.AddComponent<PushObject>();
        push->_name = name;
        push->_destroyDelay = 1.0f;
        root.AddComponent<SpawnProbe>();
        // The view compares the characters; comparing two const char pointers would compare
        // addresses. These two templates carry the real component, which lets a test inspect what
        // the chain link was given.
        if (std::string_view(name) == "FX_ChainLight") root.AddComponent<FX_ChainLight>();
        if (std::string_view(name) == "FX_ThunderTrap") root.AddComponent<FX_ThunderTrap>();
      });
    }
    // The two cancel templates carry no SpawnProbe, so they never show up in the spawn log.
    scene.AddTemplate(*scene.objectPool, "FX_TestCancel",
                      [](engine::SceneObject& root) { root.AddComponent<CancelProbe>(); });
    scene.AddTemplate(*scene.objectPool, "FX_ActiveOnly",
                      [](engine::SceneObject& root) { root.AddComponent<ActiveOnlyCancel>(); });
    hero = Frozen<Entity>(eTeamType::My, eUnitType::Hero, {0, 0, 0});
    caster = hero->GetSkillEntity();
    // With no regeneration, the tests can compare mana exactly even after running the scene for a
    // while. A test about regeneration has to set the speed again.
    caster->_skillStats._manaSpeed = 0.0f;  // mana moves only where a test moves it
  }

  // Frozen units stay where they are placed.
  template <class T = ProbeUnit>
  static T* Frozen(eTeamType team, eUnitType type, Vector3 at) {
    // The state is set after AddUnit returns, so it replaces whatever state the creation left
    // behind.
    T* unit = BattleScene::AddUnit<T>(team, type, at);
    unit->_curState = eState::Freeze;
    return unit;
  }
  // Also makes the new unit the hero's target. A second call moves the hero on to the newer unit
  // while the earlier one stays in the scene.
  ProbeUnit* Target(Vector3 at, eUnitType type = eUnitType::Unit) {
    ProbeUnit* target = Frozen(eTeamType::Enemy, type, at);
    hero->_target = target;
    return target;
  }
  SkillEntity::SkillRow Row(eSkillType type) const { return scene.spec->GetSpecSkillData(type); }
  // Worked out against the scene's player data, so set items or relics must be in place before the
  // cost is asked for.
  int32_t Cost(eSkillType type) const { return Row(type)->GetNeedManaa(scene.data); }
  // The row returned by Row is a temporary, but it lives until the whole call has finished, so the
  // raw pointer holds for the length of CheckSkill.
  bool Gate(eSkillType type) { return caster->CheckSkill(type, Row(type).get()); }
  // Writes the field directly and so passes by the cap that AddMana applies; a test can set 100
  // whatever the maximum is.
  void SetMana(float mana) { caster->_skillStats._mana = mana; }

  // The two pointers below refer to objects living in this scene and own nothing. They are of no
  // use once the hero has been destroyed.
  BattleScene scene;
  Entity* hero = nullptr;
  SkillEntity* caster = nullptr;
};

// Inheriting from Stage gives each TEST_F a fresh stage whose hero, caster and helpers read like
// its own members. The table tests use plain TEST and build one stage per row themselves.
class SkillEntityTest : public ::testing::Test, public Stage {};

// Each row starts from a new stage, changes it through setUp and then asks the gate once. The
// first row shows that a target at 5 with the starting mana passes, so a refused row that adds one
// change to it is refused because of that change.
TEST(SkillEntityTable, Gate) {
  struct Case {
    const char* what;
    eSkillType type;
    // Takes the stage as an argument because the table is built before any of the stages exist.
    std::function<void(Stage&)> setUp;
    bool expected;
  };
  // Both numbers are captured by value, since the returned function is called long after this one
  // has ended.
  auto at = [](float x, float y = 0.0f) { return [x, y](Stage& t) { t.Target({x, y, 0}); }; };
  const Case cases[] = {
      {"a plain cast", eSkillType::FireBall, at(5), true},
      {"a clone", eSkillType::FireBall,
       [](Stage& t) {
         t.Target({5, 0, 0}), t.hero->_isCopy = true;
       },
       false},
      {"an enhanced skill playing", eSkillType::FireBall,
       [](Stage& t) {
         t.Target({5, 0, 0}), t.hero->_isEnhanceSkillPlaying = true;
       },
       false},
      {"relic 17", eSkillType::FireBall,
       [](Stage& t) {
         t.Target({5, 0, 0}), t.scene.withRelic(17);
       },
       false},
      {"no target", eSkillType::FireBall, [](Stage&) {}, false},
      {"a skill playing", eSkillType::FireBall,
       [](Stage& t) {
         t.Target({5, 0, 0}), t.caster->SetSkillPlaying(true);
       },
       false},
      {"half a point short", eSkillType::FireBall,
       [](Stage& t) {
         // The cost is a whole number and the mana a float. A gate that rounded would lift cost
         // minus 0.5 up to the cost and let this cast through.
         t.Target({5, 0, 0}), t.SetMana(t.Cost(eSkillType::FireBall) - 0.5f);
       },
       false},
      {"exactly the cost", eSkillType::FireBall,
       [](Stage& t) {
         t.Target({5, 0, 0}), t.SetMana(t.Cost(eSkillType::FireBall));
       },
       true},
      {"knife blades at 4", eSkillType::AssassinKnifeBlades, at(0, 4), true},
      {"knife blades at 4.01", eSkillType::AssassinKnifeBlades, at(0, 4.01f), false},
      {"blow centre at 3.5", eSkillType::AssassinBlow, at(3.5f), true},
      {"blow centre at 3.51", eSkillType::AssassinBlow, at(3.51f), false},
      {"enhanced blow far off", eSkillType::AssassinBlow,
       [](Stage& t) {
         t.Target({20, 0, 0});
         // Six is the smallest count that gives the enhanced form. The target at 20 lies far
         // outside the 3.5 that limits the plain blow, so this row passes only because the
         // enhanced form has no such limit.
         t.scene.data->_setItemCntDic[eSkillType::AssassinBlow] = 6;
         // Plenty of mana, so that a refusal here could only come from the reach.
         t.SetMana(100);
       },
       true},
      {"fire dash at 7.5", eSkillType::FireDash, at(7.5f), true},
      {"fire dash at 7.51", eSkillType::FireDash, at(7.51f), false},
      {"fire dash on the end marker", eSkillType::FireDash,
       [](Stage& t) {
         // A distance of 1 is well inside the 7.5 reach, which leaves the type of the target as
         // the only reason to refuse.
         t.Target({1, 0, 0}, eUnitType::EndPos);
       },
       false},
      {"back stab on the end marker", eSkillType::AssassinBackStun,
       [](Stage& t) {
         // The next row accepts an ordinary target at 30, so distance cannot be what stops this
         // one.
         t.Target({1, 0, 0}, eUnitType::EndPos);
       },
       false},
      {"back stab far off", eSkillType::AssassinBackStun, at(30), true},
      {"passive 101 without a target", eSkillType::PassiveAdditionalDamageToBoss, [](Stage&) {}, true},
      {"the end marker value 16", eSkillType::SkillEnd, at(1), false},
      {"none", eSkillType::None, at(1), false},
      {"blossom at 9.9", eSkillType::Cherryblossomblow,
       [](Stage& t) {
         // The literal pins the threshold itself: 9.9 is refused and 10 accepted, with no rounding
         // up in between.
         t.Target({1, 0, 0}), t.SetMana(9.9f);
       },
       false},
      {"blossom at 10", eSkillType::Cherryblossomblow,
       [](Stage& t) {
         t.Target({1, 0, 0}), t.SetMana(10);
       },
       true},
  };
  for (const Case& c : cases) {
    // A new stage per row keeps relics, set items and mana of one row from reaching the next.
    Stage t;
    c.setUp(t);
    EXPECT_EQ(t.Gate(c.type), c.expected) << c.what;
  }

  // A foreign row: each type is judged by its own row and reach.
  Stage t;
  // At distance 5 the target is outside the 4 of the knife blades but fine for the fire ball. The
  // first call is refused although it is handed the fire ball's row, and the second passes
  // although it is handed the knife blades' row.
  t.Target({0, 5, 0});
  EXPECT_FALSE(t.caster->CheckSkill(eSkillType::AssassinKnifeBlades, t.Row(eSkillType::FireBall).get()));
  EXPECT_TRUE(t.caster->CheckSkill(eSkillType::FireBall, t.Row(eSkillType::AssassinKnifeBlades).get()));
  EXPECT_TRUE(t.caster->CheckSkill(eSkillType::FireBall, nullptr));
  // The unit's own gate adds the frozen state (every unit here is frozen so it stays put).
  EXPECT_FALSE(t.hero->CheckSkill(eSkillType::FireBall, nullptr));
}

TEST_F(SkillEntityTest, MaximumAndSpeedOfAHero) {
  // Pet 3's bonus of 7.9 enters the maximum as 7: the fraction is dropped, not rounded.
  scene.withSlots(eSkillType::PassiveMaxMana, eSkillType::None, eSkillType::None, eSkillType::None)
      .withPet(3, 7.9f, 0.0f)
      .withPet(2, 30.0f, 0.0f)
      .withRelic(14);
  ASSERT_TRUE(scene.data->_eqItemData);
  scene.data->_eqItemData->maxMana = 5;
  scene.data->_eqItemData->manaSpeed = 0.5f;
  // The stage set this to 0; the speed sum below and the regeneration further down both need a
  // base of 1.
  caster->_skillStats._manaSpeed = 1.0f;
  EXPECT_EQ(caster->GetMaxMana(), 42) << "20 + 7 + 10 + 5";
  EXPECT_FLOAT_EQ(caster->GetManaSpeed(), 2.8f) << "1 + 0.5 + relic 14 + pet 2 at 30 %";

  // A monster keeps its own base values whatever the player holds.
  Entity* monster = Frozen<Entity>(eTeamType::Enemy, eUnitType::Unit, {5, 0, 0});
  EXPECT_EQ(monster->GetMaxMana(), 10);
  EXPECT_EQ(monster->GetManaSpeed(), 1.0f);
  EXPECT_EQ(monster->GetMana(), 10.0f) << "its enable filled it";

  // Regeneration per scaled second, stopping at the maximum.
  SetMana(0);
  scene.RunFor(1.0f);
  // Time advances in steps, so the result may be slightly off: 0.06 mana is about 0.02 s at 2.8
  // per second.
  EXPECT_NEAR(caster->GetMana(), 2.8f, 0.06f);
  // 20 s at 2.8 would bring 56 more, which is past 42, so the cap must have acted.
  scene.RunFor(20.0f);
  EXPECT_EQ(caster->GetMana(), 42.0f);
  EXPECT_EQ(hero->GetManaPercent(), 1.0f);

  // AddMana caps at the maximum and has no floor.
  SetMana(40);
  // 40 + 5 would be 45 and is cut to 42; taking 50 from that leaves -8. No scene step runs in
  // between, so regeneration cannot blur the numbers.
  caster->AddMana(5);
  EXPECT_EQ(caster->GetMana(), 42.0f);
  caster->AddMana(-50);
  EXPECT_EQ(caster->GetMana(), -8.0f);

  // An enable fills to the maximum of that moment; a hero reset refills mana and cool time, not the flag.
  caster->_skillStats._coolTime = 3;
  caster->SetSkillPlaying(true);
  caster->ResetStats();
  EXPECT_EQ(caster->GetMana(), 42.0f);
  EXPECT_EQ(caster->GetSkillCoolPercent(), 1.0f);
  EXPECT_TRUE(caster->IsSkillPlaying());
  SetMana(0);
  // The object has to go inactive first, because switching on an active object would not enable it
  // again.
  hero->gameObject()->SetActive(false);
  hero->gameObject()->SetActive(true);
  EXPECT_EQ(caster->GetMana(), 42.0f);
}

TEST_F(SkillEntityTest, EnhancedFormAndTypesThatCastNothing) {
  Target({1, 0, 0});
  // The enhanced form: more than 5 set items of the type, never for a forced cast.
  const SpecSkillMetaData& orb = *Row(eSkillType::FireOrb);
  // 5 and 6 sit on either side of the threshold. The forced call then keeps the 6 items, so only
  // the forced flag can turn the answer.
  scene.data->_setItemCntDic[eSkillType::FireOrb] = 5;
  EXPECT_FALSE(caster->IsEnhancedCast(orb, false));
  scene.data->_setItemCntDic[eSkillType::FireOrb] = 6;
  EXPECT_TRUE(caster->IsEnhancedCast(orb, false));
  EXPECT_FALSE(caster->IsEnhancedCast(orb, true));

  // Taken before the loop, because the point is that nothing changes. The target placed above
  // rules out a missing target as the reason why these types do nothing.
  const size_t spawned = caster->spawnedSkillObjects.size();
  const float mana = caster->GetMana();
  for (eSkillType type :
       {eSkillType::PassiveDoubleCasting, eSkillType::PassiveMaxMana, eSkillType::SkillEnd, eSkillType::None}) {
    caster->OnSkill(type, false);
  }
  EXPECT_EQ(caster->spawnedSkillObjects.size(), spawned);
  EXPECT_EQ(caster->GetMana(), mana);
  EXPECT_FALSE(hero->IsHide());
}

struct DashCase {
  eSkillType type;
  const char* startFx;
  // Compared with the y scale the start effect had when it was enabled.
  float startScale;
  const char* strikeFx;  // "" : none
  const char* endFx;
  engine::Color colour;
  // Worn during both dash tests. With it, a kill is followed by a forced cast; a strike that does
  // not kill must leave forcedRequests at 0.
  int32_t relic;
  eSkillType followUp;
};
const DashCase kDashes[] = {
    {eSkillType::AssassinBackStun,
     "FX_BlackHide",
     1.0f,
     "FX_BlackSlash",
     "FX_BlackHide",
     {0.5f, 0.5f, 0.5f, 1},
     1,
     eSkillType::AssassinKnifeBlades},
    {eSkillType::FireDash,
     "FX_FireDash",
     2.0f,
     "FX_FireDashSlash",
     "FX_FireDash",
     {1, 0.6f, 0, 1},
     10,
     eSkillType::FireMeteor},
    {eSkillType::ThunderBackAttack,
     "FX_ThunderDash",
     1.0f,
     "",
     "FX_ThunderDash",
     {0, 0.8f, 1, 1},
     30,
     eSkillType::ThunderChainBall},
};

TEST_F(SkillEntityTest, LandingPointBehindTheTarget) {
  struct Case {
    Vector3 unit;
    Vector3 target;
    Vector3 expected;
  };
  // The attack radius is 1, so 0.95 on each axis away from the unit; +0.95 on a tie.
  for (const Case& c : {Case{{3, 3, 0}, {1, 1, 2}, {0.05f, 0.05f, 2}}, Case{{0, 1, 0}, {2, 1, 0}, {2.95f, 1.95f, 0}},
                        Case{{-1, 5, 0}, {-4, 5, 0}, {-4.95f, 5.95f, 0}}}) {
    // First row traced: the unit at (3, 3) is on the higher side of a target at (1, 1), so each
    // axis becomes 1 - 0.95 = 0.05. The z of 2 is the target's, not the unit's 0.
    hero->transform()->SetPosition(c.unit);
    ProbeUnit* target = Target(c.target);
    const Vector3 got = caster->GetTargetBackPos(*target);
    EXPECT_NEAR(got.x, c.expected.x, 1e-5f);
    EXPECT_NEAR(got.y, c.expected.y, 1e-5f);
    EXPECT_EQ(got.z, c.expected.z);
  }
}

// Follows one dash through its three stages: payment and hiding at the start, nothing while
// hidden, then landing, hit, refund and follow-up.
TEST(SkillEntityTable, DashStrikesThatKill) {
  for (const DashCase& d : kDashes) {
    SCOPED_TRACE(static_cast<int>(d.type));
    SpawnLog().clear();
    Stage t;
    t.scene.withRelic(d.relic);
    t.hero->transform()->SetPosition({3, 3, 0});
    ProbeUnit* target = t.Target({1, 1, 0});
    // One hit point makes the single strike lethal, which the refund and the follow-up depend on.
    target->_stats._hp = 1;
    const int32_t cost = t.Cost(d.type);
    // Exactly the cost, so 0 after the start shows the payment and the full cost at the end shows
    // the refund.
    t.SetMana(static_cast<float>(cost));
    // Worked out before the cast, from the hero's damage and the row's percentage, so nothing the
    // dash does to the hero can alter the expected value.
    const auto expected = engine::num::ScaleToInt64(t.hero->GetDamage(), t.Row(d.type)->GetDamagePercent(t.scene.data));

    t.caster->OnSkill(d.type, false);
    EXPECT_EQ(t.caster->GetMana(), 0.0f) << "paid at the start";
    EXPECT_TRUE(t.hero->IsHide());
    EXPECT_TRUE(t.caster->IsSkillPlaying());
    EXPECT_FALSE(t.Gate(eSkillType::FireBall)) << "nothing casts while it plays";
    ASSERT_EQ(SpawnLog().size(), 1u);
    EXPECT_EQ(SpawnLog()[0].name, d.startFx);
    EXPECT_EQ(SpawnLog()[0].scale.y, d.startScale);

    // The two runs bracket the landing: at 0.22 s the hero is still hidden and no hit has arrived,
    // at 0.28 s both have changed.
    t.scene.RunFor(0.22f);
    EXPECT_TRUE(t.hero->IsHide());
    EXPECT_TRUE(target->hits.empty());
    t.scene.RunFor(0.06f);
    EXPECT_FALSE(t.hero->IsHide());
    EXPECT_NEAR(t.hero->GetPosition().x, 0.05f, 1e-5f);
    EXPECT_NEAR(t.hero->GetPosition().y, 0.05f, 1e-5f);
    // The chain's first link zaps the killed target too, which ignores it.
    ASSERT_EQ(target->hits.size(), d.type == eSkillType::ThunderBackAttack ? 2u : 1u);
    // The dash's own hit comes first; for the thunder attack, entry 1 is the zap of the chain.
    const HitInfo& hit = target->hits[0];
    EXPECT_EQ(hit._fontSize, 70);
    EXPECT_EQ(hit._fontColor, d.colour);
    EXPECT_FALSE(hit._isCritical);
    EXPECT_EQ(hit.Damage(), expected);
    EXPECT_TRUE(target->IsDeath());

    EXPECT_EQ(t.caster->GetMana(), static_cast<float>(cost)) << "a kill refunds the cost";
    // The follow-ups' own effects are tested with their kits; the thunder follow-up's ball shows below.
    const bool thunder = d.type == eSkillType::ThunderBackAttack;
    EXPECT_FALSE(t.caster->IsSkillPlaying());

    // The order matters as well as the names. The thunder attack gives FX_ThunderDash,
    // FX_ChainLight, FX_ThunderTrap, FX_ThunderDash: the end effect appears after the follow-up.
    std::vector<std::string> names;
    for (const Spawned& sp : SpawnLog()) names.push_back(sp.name);
    std::vector<std::string> want = {d.startFx};
    // Tests the first character, which is the terminator when the name is empty.
    if (*d.strikeFx) want.push_back(d.strikeFx);
    if (thunder) {
      want.push_back("FX_ChainLight");   // only a kill starts the chain
      want.push_back("FX_ThunderTrap");  // the forced thunder ball of relic 30
    }
    want.push_back(d.endFx);
    EXPECT_EQ(names, want);
    EXPECT_EQ(t.caster->spawnedSkillObjects.size(), thunder ? 1u : 0u) << "dash effects are not recorded";

    // EXPECT_EQ does not stop the test when the lists differ, so the size is checked again before
    // the log is indexed.
    if (thunder && names.size() == want.size()) {
      // Entry 1 is the link because the thunder attack has no strike effect between its start and
      // the chain.
      const FX_ChainLight* link = SpawnLog()[1].obj->GetComponent<FX_ChainLight>();
      ASSERT_NE(link, nullptr);
      EXPECT_EQ(link->_myEntity.get(), t.hero);
      EXPECT_EQ(link->_targetEntity.get(), target);
      ASSERT_TRUE(link->_hitList);
      EXPECT_EQ(link->_hitList->size(), 1u) << "a new list, holding only the killed target";
      EXPECT_EQ(link->_specSkillData, t.Row(d.type));
    }
  }
}

// The target keeps its normal hit points and survives. Each row then casts again by force on the
// same stage, so the second half starts with the mana spent.
TEST(SkillEntityTable, DashStrikesThatDoNotKillAndForcedOnes) {
  for (const DashCase& d : kDashes) {
    SCOPED_TRACE(static_cast<int>(d.type));
    Stage t;
    t.scene.withRelic(d.relic);
    ProbeUnit* target = t.Target({4, 0, 0});
    t.SetMana(static_cast<float>(t.Cost(d.type)));
    t.caster->OnSkill(d.type, false);
    t.scene.RunFor(0.3f);
    // One hit for the thunder attack too, since its chain starts only on a kill.
    ASSERT_EQ(target->hits.size(), 1u);
    EXPECT_EQ(t.caster->GetMana(), 0.0f) << "no refund";
    EXPECT_EQ(t.caster->forcedRequests, 0) << "no follow-up";

    // Forced: no gate (relic 17, no mana), no payment.
    t.scene.withRelic(17);
    // Confirms that the gate is shut, so the cast that follows can only go through because it is
    // forced.
    ASSERT_FALSE(t.Gate(d.type));
    t.caster->OnSkill(d.type, true);
    EXPECT_TRUE(t.hero->IsHide());
    EXPECT_EQ(t.caster->GetMana(), 0.0f);
    t.scene.RunFor(0.3f);
    EXPECT_EQ(target->hits.size(), 2u);
    EXPECT_FALSE(t.caster->IsSkillPlaying());
  }
}

TEST_F(SkillEntityTest, FailuresCastNothingAndPayNothing) {
  // The thunder back attack needs a target; forced or not it does nothing without one.
  SetMana(10);
  // Warnings are compared as a difference, so lines logged while the stage was set up do not
  // count.
  const int warnings = scene.log().CountLevel(engine::LogLevel::Warning);
  caster->OnSkill(eSkillType::ThunderBackAttack, true);
  EXPECT_FALSE(hero->IsHide());
  EXPECT_FALSE(caster->IsSkillPlaying());
  EXPECT_EQ(scene.log().CountLevel(engine::LogLevel::Warning), warnings + 1);

  // A forced back stab without a target vanishes and lands without a hit.
  caster->OnSkill(eSkillType::AssassinBackStun, true);
  EXPECT_TRUE(hero->IsHide());
  scene.RunFor(0.3f);
  EXPECT_FALSE(hero->IsHide());
  EXPECT_FALSE(caster->IsSkillPlaying());
  EXPECT_EQ(caster->GetMana(), 10.0f);

  // The caster gone before the landing: nothing lands.
  ProbeUnit* target = Target({2, 0, 0});
  caster->OnSkill(eSkillType::AssassinBackStun, false);
  // 0.1 s is well before the landing and the 0.5 s afterwards runs well past it, so a strike that
  // outlived its caster would show in the target's hits.
  scene.RunFor(0.1f);
  engine::Object::Destroy(hero->gameObject());
  scene.RunFor(0.5f);
  EXPECT_TRUE(target->hits.empty());

  // A type without a row: nothing, one line.
  Entity* other = Frozen<Entity>(eTeamType::My, eUnitType::Hero, {0, 0, 0});
  // The fixture's hero was destroyed above, so the rest goes through a second hero and its caster.
  other->_target = target;
  SkillEntity* second = other->GetSkillEntity();
  // An empty data set leaves the type without a row. It is swapped in only now because the casts
  // above needed theirs.
  scene.spec->SetServerSpecData(ServerSpecData{});
  const int before = scene.log().CountLevel(engine::LogLevel::Warning);
  second->OnSkill(eSkillType::AssassinBackStun, false);
  EXPECT_FALSE(other->IsHide());
  EXPECT_EQ(second->GetMana(), 10.0f);
  EXPECT_FALSE(second->CheckSkill(eSkillType::AssassinBackStun, nullptr));
  // A single warning for the OnSkill and CheckSkill calls together.
  EXPECT_EQ(scene.log().CountLevel(engine::LogLevel::Warning), before + 1);
}

TEST_F(SkillEntityTest, CleanUpCancelsWhatIsStillThisCastersAndEndsTheEnhancedRun) {
  auto* heroUnit = Frozen<HeroEntity>(eTeamType::My, eUnitType::Hero, {0, 0, 0});
  SkillEntity* own = heroUnit->GetSkillEntity();
  // Popping alone does not switch the copy on here, so it is activated by hand to stand for an
  // effect in use.
  auto pop = [&] {
    engine::SceneObject* obj = scene.objectPool->PopFromPool("FX_TestCancel");
    obj->SetActive(true);
    return obj;
  };
  auto probe = [](engine::SceneObject* obj) { return obj->GetComponent<CancelProbe>(); };

  engine::SceneObject* live = pop();
  own->AddSpawnedSkill(live);
  own->AddSpawnedSkill(live);  // recorded once
  engine::SceneObject* stale = pop();
  own->AddSpawnedSkill(stale);
  // The copy goes back and is popped again at once, so it is active and has the same address but a
  // new user. The caster cannot recognise it by pointer and active state alone.
  scene.objectPool->PushToPool("FX_TestCancel", stale);
  ASSERT_EQ(pop(), stale) << "handed to another user since";
  engine::SceneObject* finished = pop();
  own->AddSpawnedSkill(finished);
  // Already back in the pool when the clean-up runs, so its cancel must not be called at all.
  scene.objectPool->PushToPool("FX_TestCancel", finished);
  own->AddSpawnedSkill(nullptr);
  engine::SceneObject* activeOnly = scene.objectPool->PopFromPool("FX_ActiveOnly");
  activeOnly->SetActive(true);
  own->AddSpawnedSkill(activeOnly);
  const auto& freeActiveOnly = scene.objectPool->GetPoolItem("FX_ActiveOnly")->poolList;
  // Counted after the pop, so the copy coming back shows as exactly one more.
  const size_t freeBefore = freeActiveOnly.size();

  // The enhanced thunder run: its flag on the hero and its 5 s end under the caster's id.
  bool ended = false;
  heroUnit->SetThunderRunEnhance(true);
  // The id ties the sequence to this caster, which lets the clean-up stop it without touching the
  // run of another hero.
  engine::tween::NewSequence().InsertCallback(5.0f, [&] { ended = true; }).SetId(own->ThunderRunTweenId());
  EXPECT_EQ(own->ThunderRunTweenId(), "OnThunderRunEnhance" + std::to_string(own->GetInstanceID()));

  own->RemoveAllSpawnedSkill();
  EXPECT_FALSE(live->activeSelf());
  EXPECT_EQ(probe(live)->removes, 1);
  EXPECT_TRUE(stale->activeSelf()) << "another user's copy is left alone";
  EXPECT_EQ(probe(stale)->removes, 0);
  EXPECT_EQ(probe(finished)->removes, 0);
  EXPECT_EQ(freeActiveOnly.size(), freeBefore + 1) << "put back although its cancel did nothing";
  const size_t freeCancel = scene.objectPool->GetPoolItem("FX_TestCancel")->poolList.size();
  // The copy is recorded while it lies in the pool and then switched on without being popped, so
  // it is active and on the free list at once. The clean-up must not make the list hold it twice.
  own->AddSpawnedSkill(live);
  live->SetActive(true);
  own->RemoveAllSpawnedSkill();
  EXPECT_EQ(scene.objectPool->GetPoolItem("FX_TestCancel")->poolList.size(), freeCancel) << "listed once";
  EXPECT_TRUE(own->spawnedSkillObjects.empty());
  EXPECT_FALSE(heroUnit->_isEnhanceSkillPlaying);
  // Runs past the 5 s mark, where the callback would have fired.
  scene.RunFor(6.0f);
  EXPECT_FALSE(ended) << "the run's end never fires";

  // Effects that finish by themselves leave the list as it grows: a long stage stays bounded.
  for (int i = 0; i < 1000; ++i) {
    // Each effect is recorded and returned at once, and no scene step runs inside the loop, so
    // trimming cannot wait for a frame. Without it the list would hold 1000 entries instead of at
    // most 128.
    engine::SceneObject* fx = kelvaris::Util::StartFX({}, "FX_FireBall", 1.0f, 1, nullptr);
    own->AddSpawnedSkill(fx);
    scene.objectPool->PushToPool("FX_FireBall", fx);
  }
  EXPECT_LE(own->spawnedSkillObjects.size(), 128u);
}

TEST_F(SkillEntityTest, ClonesGoWithClearCopyListAndTheHeroReset) {
  Entity* clone = Frozen<Entity>(eTeamType::My, eUnitType::Hero, {1, 0, 0});
  engine::Ref<Entity> ref(clone);
  caster->_copyList.emplace_back(clone);
  // An empty reference must be skipped, not followed.
  caster->_copyList.emplace_back();  // one already gone
  caster->ResetStats();
  EXPECT_TRUE(caster->_copyList.empty());
  // The list is empty straight after the reset; the clone's reference is checked after a step,
  // which lets the destruction take effect.
  scene.Step();
  EXPECT_FALSE(ref) << "removed and destroyed";
}

}  // namespace
