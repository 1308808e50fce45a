// The unit base: animation states, the intro, attacks on animation events, walking, the end of death and
// removal, the hit flash.
#include "battle/units/Entity.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/units/AtkColl.h"
#include "battle/units/HitColl.h"
#include "battle/units/HitInfo.h"
#include "battle/units/HpBar.h"
#include "battle/units/MNEntity.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "flow/MNGame.h"
#include "flow/MNUpdate.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNMonsterPool.h"
#include "testing/BattleScene.h"
#include "testing/FixedRegistry.h"

namespace {

using kelvaris::testing::BattleScene;
using kelvaris::testing::FixedRegistry;

// The fixture registers the skeleton under this name and Parts() asks for it by the same name, so
// the two must stay equal for a unit to get this clip.
constexpr std::string_view kClip = "EntityTestUnit";

// Attack: the hit at 0.3, back to Idle at 0.8 of a looping second; Attack2 the same; Death once in 0.5 s.
std::shared_ptr<engine::SkeletonData> Clip() {
  // Event times are seconds of clip time, so the unit's attack speed scales them: at speed 1 the
  // hit comes 0.3 s into a swing, at speed 1.5 after 0.2 s.
  auto attack = [](std::string name) {
    engine::AnimationData data{std::move(name), 1.0f, true, {}};
    data.events.resize(2);
    data.events[0].name = "Attack_Start";
    data.events[0].time = 0.3f;
    data.events[1].name = "AniEnd_Attack";
    data.events[1].time = 0.8f;
    return data;
  };
  // The list holds no Run, and SetAnimationNamesAndSpeeds depends on that gap to see Idle played
  // in its place. Death is the one clip that does not loop; its 0.5 s sets the waiting times in
  // EndOfDeath.
  return std::make_shared<engine::SkeletonData>(std::string(kClip), std::vector<std::string>{"01", "02"},
                                                std::vector<engine::AnimationData>{{"Idle", 1.0f, true, {}},
                                                                                   {"Move", 1.0f, true, {}},
                                                                                   attack("Attack"),
                                                                                   attack("Attack2"),
                                                                                   {"Stun", 1.0f, true, {}},
                                                                                   {"Death", 0.5f, false, {}}});
}

// Records the overridable steps the base runs.
class TestUnit : public Entity {
 public:
  // Counts the call before handing it to the base, so the death still runs in full.
  // RemoveEntityGivesNoDeath reads the counter to show that removal takes another path.
  void Death() override {
    ++deaths;
    Entity::Death();
  }
  int deaths = 0;
};

class EntityTest : public ::testing::Test {
 protected:
  // The clip has to be known to the scene before the first MakeUnit, because the parts look it up
  // by name.
  EntityTest() { scene.AddSkeleton(Clip()); }

  // Builds a unit with the parts first and the component last, then switches it on. Only _hpMax is
  // given here; the tests still expect GetHp() to read 1000 afterwards, so activation is what
  // fills the HP.
  TestUnit* MakeUnit(eTeamType team, eUnitType type = eUnitType::Unit, BattleScene::UnitParts parts = Parts(),
                     engine::Vector3 at = {}) {
    engine::SceneObject* root = engine::SceneObject::Create("Unit");
    root->transform()->SetPosition(at);
    BattleScene::BuildUnitParts(*root, parts);
    // The root is off while the component is added and its fields are set, so the enable step runs
    // once, at SetActive(true), and sees the finished team, type and stats. Left active, it would
    // run on the defaults.
    root->SetActive(false);
    auto* unit = root->AddComponent<TestUnit>();
    unit->_teamType = team;
    unit->_unitType = type;
    unit->_stats._hpMax = 1000;
    unit->_stats._damage = 10;
    unit->_stats._moveSpeed = 2.0f;
    unit->_stats._atkSpeed = 1.0f;
    unit->_stats._idleAniSpeed = 1.0f;
    root->SetActive(true);
    return unit;
  }
  // Only the skeleton is named; the circle radii keep their defaults. A test that wants a part
  // left out changes its own copy, with a radius of -1 or a cleared skeleton name.
  static BattleScene::UnitParts Parts() { return {.skeleton = std::string(kClip)}; }

  // Reads track 0, the track these tests watch for state animations. It needs a skeleton, so it
  // must not be called on a unit built without one.
  static std::string Playing(const Entity* unit) { return unit->skeleton->CurrentAnimationName(0); }

  BattleScene scene;
};

// Each row sets a starting state and asks for another. Read together, the rows give the order of
// the checks: force gets past a stun, but not past a freeze, zero HP or a request for the current
// state. Only unfreeze lifts a freeze, and Death is accepted from a stun and at zero HP without
// force.
TEST_F(EntityTest, SetAnimationRefusals) {
  enum Setup { Plain, NoSkeleton, Dead };
  const struct {
    const char* name;
    Setup setup;
    eState from;
    eState to;
    bool force;
    bool unfreeze;
    bool accepted;
  } rows[] = {
      {"frozen", Plain, eState::Freeze, eState::Idle, true, false, false},
      {"frozen, unfreeze", Plain, eState::Freeze, eState::Idle, false, true, true},
      {"no skeleton", NoSkeleton, eState::Idle, eState::Move, true, true, false},
      {"dead", Dead, eState::Idle, eState::Move, true, false, false},
      {"dead, Death", Dead, eState::Idle, eState::Death, false, false, true},
      {"stunned", Plain, eState::Stun, eState::Move, false, false, false},
      {"stunned, force", Plain, eState::Stun, eState::Move, true, false, true},
      {"stunned, Death", Plain, eState::Stun, eState::Death, false, false, true},
      {"same state", Plain, eState::Move, eState::Move, false, false, false},
      {"same state, force", Plain, eState::Move, eState::Move, true, true, false},
      {"other state", Plain, eState::Idle, eState::Move, false, false, true},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    BattleScene::UnitParts parts = Parts();
    if (row.setup == NoSkeleton) parts.skeleton.clear();
    TestUnit* unit = MakeUnit(eTeamType::Enemy, eUnitType::Unit, parts);
    // Has to come after MakeUnit, since the activation in there would fill the HP again.
    if (row.setup == Dead) unit->_stats._hp = 0;
    // Written straight into the field, so the track keeps the entry the enable step started. In
    // the "same state" rows the refusal therefore rests on _curState, not on which clip is
    // playing.
    unit->_curState = row.from;
    // A newly started animation gets a new track entry, so comparing pointers shows whether the
    // call touched the skeleton at all, even where the state looks right. The row without a
    // skeleton can check the state only.
    const engine::TrackEntry* before = unit->skeleton ? unit->skeleton->GetCurrent(0) : nullptr;
    unit->SetAnimation(row.to, true, row.force, row.unfreeze);
    EXPECT_EQ(unit->GetState(), row.accepted ? row.to : row.from);
    if (unit->skeleton) {
      EXPECT_EQ(unit->skeleton->GetCurrent(0) != before, row.accepted);
    }
  }
}

TEST_F(EntityTest, SetAnimationNamesAndSpeeds) {
  TestUnit* unit = MakeUnit(eTeamType::Enemy);
  EXPECT_EQ(unit->GetState(), eState::Idle) << "the enable step";
  // The base attack state picks the clip alone: the unit still reports Attack while Attack2 plays,
  // so code that tests for eState::Attack covers both swings.
  unit->_baseAttackState = eState::Attack2;
  unit->_stats._atkSpeed = 1.5f;
  unit->SetAnimation(eState::Attack, true);
  EXPECT_EQ(unit->GetState(), eState::Attack);
  EXPECT_EQ(Playing(unit), "Attack2");
  EXPECT_FLOAT_EQ(unit->skeleton->timeScale, 1.5f);

  unit->_stats._addMoveSpeed = 10.0f;  // move speed 12 over a base of 2
  unit->SetAnimation(eState::Move, true);
  EXPECT_EQ(Playing(unit), "Move");
  EXPECT_FLOAT_EQ(unit->skeleton->timeScale, 1.5f) << "1 + 10 x 0.05";

  unit->_stats._idleAniSpeed = 0.8f;
  // A state without a clip of its own is still accepted. The state becomes Run, while both the
  // clip and the speed of 0.8 are those of Idle.
  unit->SetAnimation(eState::Run, true);
  EXPECT_EQ(unit->GetState(), eState::Run);
  EXPECT_EQ(Playing(unit), "Idle") << "the skeleton has no Run";
  EXPECT_FLOAT_EQ(unit->skeleton->timeScale, 0.8f);

  // With no base attack state set, the clip is looked up by the requested state's own name again.
  unit->_baseAttackState = eState::None;
  unit->SetAnimation(eState::Attack, true);
  EXPECT_EQ(Playing(unit), "Attack");
}

TEST_F(EntityTest, IntroLetsTheUnitActAfterAQuarterSecond) {
  TestUnit* target = MakeUnit(eTeamType::My, eUnitType::Unit, Parts(), {0.5f, 0, 0});
  TestUnit* unit = MakeUnit(eTeamType::Enemy);
  TestUnit* skill = MakeUnit(eTeamType::Enemy, eUnitType::Skill);
  TestUnit* marker = MakeUnit(eTeamType::Enemy, eUnitType::EndPos);
  // Putting the target into each list by hand gives the skill and the marker something in reach as
  // well, so it is their unit type that keeps them idle, not the lack of a target.
  for (TestUnit* u : {unit, skill, marker}) u->_atkColl->PushEntity(target);
  EXPECT_FLOAT_EQ(unit->skeleton->color().a, 0.0f) << "the fade starts transparent";
  EXPECT_TRUE(engine::tween::IsTweening("INTRO_COLOR_FADE" + std::to_string(unit->GetInstanceID())));

  // The two runs close in on the quarter second from both sides: 0.22 s is still before it, 0.22 +
  // 0.06 = 0.28 s is past it.
  scene.RunFor(0.22f);
  EXPECT_EQ(unit->GetState(), eState::Idle);
  EXPECT_FALSE(unit->_introMotionEnd);
  scene.RunFor(0.06f);
  EXPECT_TRUE(unit->_introMotionEnd);
  EXPECT_EQ(unit->GetState(), eState::Attack) << "acts while the fade still runs";
  EXPECT_LT(unit->skeleton->color().a, 1.0f);
  // 0.58 s in all, by which time the fade has ended; the colour must then be exactly white, not
  // merely close to it.
  scene.RunFor(0.3f);
  EXPECT_EQ(unit->skeleton->color(), engine::Color::white());

  for (TestUnit* u : {skill, marker}) {
    EXPECT_FALSE(u->_introMotionEnd);
    EXPECT_EQ(u->GetState(), eState::Idle) << "never acts";
    EXPECT_EQ(u->skeleton->color(), engine::Color::white()) << "no fade";
  }
}

// Follows one unit through several swings. The hit depends on the Attack_Start event, the return
// to Idle on AniEnd_Attack, and a new swing begins on the step after that if a target is still
// listed.
TEST_F(EntityTest, OneHitPerAttackStartThenIdleThenAttackAgain) {
  TestUnit* target = MakeUnit(eTeamType::My, eUnitType::Unit, Parts(), {0.5f, 0, 0});
  TestUnit* unit = MakeUnit(eTeamType::Enemy);
  // Skips the intro wait, so the first step can already attack.
  unit->_introMotionEnd = true;
  target->_curState = eState::Freeze;  // takes the hits without swinging back
  unit->_atkColl->PushEntity(target);

  scene.Step();
  EXPECT_EQ(unit->GetState(), eState::Attack);
  EXPECT_EQ(unit->GetTargetEntity(), target);
  ASSERT_TRUE(scene.RunUntil([&] { return target->GetHp() < 1000; }, 1.0f));
  EXPECT_EQ(target->GetHp(), 990) << "one hit";
  ASSERT_TRUE(scene.RunUntil([&] { return unit->GetState() == eState::Idle; }, 1.0f)) << "AniEnd_Attack";
  // The HP was 990 at 0.3 s of the clip and must be the same at 0.8 s: one swing deals its 10
  // damage once.
  EXPECT_EQ(target->GetHp(), 990);
  scene.Step();
  EXPECT_EQ(unit->GetState(), eState::Attack) << "still in range";
  ASSERT_TRUE(scene.RunUntil([&] { return target->GetHp() < 990; }, 1.0f));
  EXPECT_EQ(target->GetHp(), 980);

  // Out of the list mid-swing: the swing ends without a hit, then the unit walks.
  ASSERT_TRUE(scene.RunUntil([&] { return unit->GetState() == eState::Idle; }, 1.0f));
  scene.Step();
  ASSERT_EQ(unit->GetState(), eState::Attack);
  unit->_atkColl->PopEntity(target);
  // Half a second at attack speed 1 lies past the hit at 0.3 and before the end at 0.8, so the hit
  // event has come and gone with nobody listed, while the swing is still running.
  scene.RunFor(0.5f);
  EXPECT_EQ(unit->GetState(), eState::Attack) << "until AniEnd_Attack";
  EXPECT_EQ(target->GetHp(), 980);
  ASSERT_TRUE(scene.RunUntil([&] { return unit->GetState() != eState::Attack; }, 1.0f));
  scene.Step();
  EXPECT_EQ(unit->GetState(), eState::Move);

  // A dead listed target is never hit, and is dropped.
  unit->_atkColl->PushEntity(target);
  // The unit has walked since the pop, so it is put back on top of the target to be in range for
  // another swing.
  unit->transform()->SetPosition(target->GetPosition());
  ASSERT_TRUE(scene.RunUntil([&] { return unit->GetState() == eState::Attack; }, 1.0f));
  // Zeroing the field leaves out Death(), so the target stays active and listed, and the attacker
  // itself has to notice that it is dead.
  target->_stats._hp = 0;
  // The log counts hits for the whole battle, so the test compares with a count taken now instead
  // of expecting zero. The second that follows covers the hit time of the swing under way.
  const int64_t hits = BattleLog::Count(BattleLog::Kind::Hit);
  scene.RunFor(1.0f);
  EXPECT_EQ(BattleLog::Count(BattleLog::Kind::Hit), hits);
  EXPECT_FALSE(unit->_atkColl->IsContainsEntity(target)) << "dropped from the circle's list";
}

TEST_F(EntityTest, ReplacingTheAnimationDropsTheFramesRemainingEvents) {
  TestUnit* target = MakeUnit(eTeamType::My, eUnitType::Unit, Parts(), {0.5f, 0, 0});
  TestUnit* unit = MakeUnit(eTeamType::Enemy);
  unit->_introMotionEnd = true;
  unit->_atkColl->PushEntity(target);
  // 0.75 s of the clip per frame: the first frame crosses 0.3 (a hit); the second crosses 0.8 (back to
  // Idle), which drops the next loop's hit at 1.3 in that frame.
  unit->_stats._atkSpeed = 37.5f;
  // A single step both starts the swing and advances its clip: 0.02 s x 37.5 = 0.75 s, past the
  // event at 0.3. The speed is set before this step because the swing takes it over when it
  // starts.
  scene.Step();
  ASSERT_EQ(unit->GetState(), eState::Attack);
  EXPECT_EQ(target->GetHp(), 990);
  // The clip goes from 0.75 to 1.5 and crosses 0.8 and then 1.3. The first of these replaces the
  // animation, so the HP must stay at 990.
  scene.Step();
  EXPECT_EQ(unit->GetState(), eState::Idle);
  EXPECT_EQ(target->GetHp(), 990);
  scene.Step();
  EXPECT_EQ(target->GetHp(), 980) << "the next swing hits";
}

// Each row walks a fresh unit towards a target at x = 10 and checks it frame by frame. At a total
// speed of 102 it still walks, so the switch to a dash does not go by the total passing 100;
// adding 100.5 triggers it.
TEST_F(EntityTest, WalksAtMostItsSpeedAndDashesAboveOneHundred) {
  auto* registry = engine::SceneObject::Create("Registry")->AddComponent<FixedRegistry>();
  BattleScene::UnitParts bodiless = Parts();
  bodiless.hitRadius = -1.0f;  // never in range: the walk is all there is
  TestUnit* target = MakeUnit(eTeamType::My, eUnitType::Unit, bodiless, {10, 0, 0});
  // The registry gives this fixed answer when the unit asks for an opponent, which keeps the
  // search itself out of the test.
  registry->answer = target;
  const struct {
    float addMove;
    std::vector<float> xs;  // after each frame of 0.02 s
  } rows[] = {
      {100.0f, {2.04f, 4.08f, 6.12f, 8.16f, 10.0f, 10.0f}},  // 102 per second, never past the target
      {100.5f, {10.0f}},                                     // onto the target at once
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.addMove);
    TestUnit* unit = MakeUnit(eTeamType::Enemy);
    unit->AddEntityManagerListener(registry);
    unit->_introMotionEnd = true;
    unit->_stats._addMoveSpeed = row.addMove;
    for (float x : row.xs) {
      // The frame length is passed explicitly because the expected positions rest on it: 102 x
      // 0.02 = 2.04 per frame. The fifth frame would reach 10.2 and is held at 10.
      scene.Step(0.02f);
      EXPECT_NEAR(unit->GetPosition().x, x, 1e-4f);
      EXPECT_EQ(unit->GetState(), eState::Move);
    }
    // Takes this row's unit out of play before the next row builds its own.
    unit->gameObject()->SetActive(false);
  }
}

TEST_F(EntityTest, EndOfDeath) {
  // A monster goes back to its pool.
  scene.AddTemplate(*scene.monsterPool, "Orc", [](engine::SceneObject& root) {
    BattleScene::BuildUnitParts(root, {.skeleton = std::string(kClip)});
    auto* unit = root.AddComponent<TestUnit>();
    unit->_teamType = eTeamType::Enemy;
    unit->_stats._hpMax = 100;
  });
  engine::SceneObject* orc = scene.monsterPool->PopFromPool("Orc");
  ASSERT_NE(orc, nullptr);
  orc->SetActive(true);
  auto* monster = orc->GetComponent<TestUnit>();
  monster->_stats._hp = 0;
  // Called by hand, with the HP already at zero. The HP bar and the attack circle go off at once,
  // while the body stays until the Death clip has played.
  monster->Death();
  EXPECT_EQ(monster->GetState(), eState::Death);
  EXPECT_FALSE(monster->_hpBar->gameObject()->activeSelf());
  EXPECT_FALSE(monster->_atkColl->gameObject()->activeSelf());
  // Longer than the 0.5 s Death clip, whose end is what hides the unit and gives it back.
  scene.RunFor(0.6f);
  EXPECT_FALSE(orc->activeSelf());
  EXPECT_EQ(scene.monsterPool->PopFromPool("Orc"), orc) << "back in the pool";

  // Another unit: hidden, then the stage goes down one a second later.
  TestUnit* hero = MakeUnit(eTeamType::My);
  hero->_stats._hp = 0;
  hero->Death();
  scene.RunFor(0.6f);
  EXPECT_FALSE(hero->gameObject()->activeSelf());
  // The clip ends at 0.5 s and the stage change follows a second later, at about 1.5 s: at 0.6 +
  // 0.8 = 1.4 s the serial is still 0, at 1.6 s it is 1.
  scene.RunFor(0.8f);
  EXPECT_EQ(scene.game->_stageSerial, 0);
  scene.RunFor(0.2f);
  EXPECT_EQ(scene.game->_stageSerial, 1);

  // Pet 18 ready: the counter starts over and the unit is back with full HP; no stage change.
  scene.withPet(18, 3.0f, 0.0f);
  // A counter of 3 meets the pet's value of 3 and revives; 2 falls short and is left as it was.
  // The order of the rows matters, because the stage serial carries over from the hero above: the
  // revival leaves it at 1, the failed one raises it to 2.
  for (int32_t counter : {3, 2}) {
    SCOPED_TRACE(counter);
    LocalPrefsEx::setInt("PET_SKILL_COOL_18", counter);
    TestUnit* unit = MakeUnit(eTeamType::My);
    unit->_stats._hp = 0;
    unit->Death();
    // Long enough for the clip and the one-second wait, 1.5 s together, so a stage change that
    // should not happen would show.
    scene.RunFor(2.0f);
    const bool revived = counter >= 3;
    EXPECT_EQ(unit->gameObject()->activeSelf(), revived);
    EXPECT_EQ(LocalPrefsEx::getInt("PET_SKILL_COOL_18", -1), revived ? 0 : counter);
    if (revived) {
      EXPECT_EQ(unit->GetHp(), 1000);
    }
    EXPECT_EQ(scene.game->_stageSerial, revived ? 1 : 2);
  }
}

TEST_F(EntityTest, RemoveEntityGivesNoDeath) {
  scene.AddTemplate(*scene.monsterPool, "Orc", [](engine::SceneObject& root) {
    BattleScene::BuildUnitParts(root, {.skeleton = std::string(kClip)});
    root.AddComponent<TestUnit>()->_teamType = eTeamType::Enemy;
  });
  engine::SceneObject* orc = scene.monsterPool->PopFromPool("Orc");
  orc->SetActive(true);
  auto* monster = orc->GetComponent<TestUnit>();
  // Works at once, with no Death clip to wait for: HP is zero and the object is back in the pool
  // before any step runs.
  monster->RemoveEntity(true);
  EXPECT_EQ(monster->deaths, 0);
  EXPECT_EQ(monster->GetHp(), 0);
  EXPECT_FALSE(orc->activeSelf());
  EXPECT_EQ(scene.monsterPool->PopFromPool("Orc"), orc);

  // Held through a Ref because the unit is destroyed, not pooled. The Ref reads as null once the
  // object is gone, where a plain pointer would dangle.
  engine::Ref<TestUnit> hero = MakeUnit(eTeamType::My);
  hero->RemoveEntity(true);
  // Can still be read here, since the object lasts until the step below.
  EXPECT_EQ(hero->deaths, 0);
  scene.Step();
  EXPECT_EQ(hero.get(), nullptr) << "destroyed";
}

TEST_F(EntityTest, HitFlashIsSkippedWhileOneRuns) {
  TestUnit* unit = MakeUnit(eTeamType::Enemy);
  auto* renderer = unit->skeleton->GetComponent<engine::render::MeshRenderer>();
  // The tween id carries the instance id, so a flash on one unit does not block the flash of
  // another.
  const std::string id = "SKELETON_COLOR" + std::to_string(unit->GetInstanceID());
  scene.RunFor(0.6f);  // the intro fade is over

  unit->BeHitEffect();
  scene.RunFor(0.06f);
  // The fallback of -1 lies outside the range of a real phase, so a property that was never
  // written cannot pass the checks.
  const float phase = renderer->propertyBlock().GetFloat("_FillPhase", -1);
  EXPECT_GT(phase, 0.7f) << "the first half fades from full to 70 %";
  EXPECT_LT(phase, 1.0f);
  unit->BeHitEffect();  // ignored: a restart would run until 0.26 s
  // 0.06 + 0.18 = 0.24 s: past the end of the first flash at 0.2 s, yet before 0.26 s, where a
  // restarted one would end. Only the ignored second call leaves no tween at this point.
  scene.RunFor(0.18f);
  EXPECT_FALSE(engine::tween::IsTweening(id));
  EXPECT_EQ(renderer->propertyBlock().GetFloat("_FillPhase", -1), 0.0f);
  EXPECT_EQ(renderer->propertyBlock().GetColor("_FillColor"), engine::Color(1, 1, 1, 0));

  TestUnit* plain = MakeUnit(eTeamType::Enemy, eUnitType::Unit, {.skeleton = ""});
  plain->BeHitEffect();
  EXPECT_FALSE(engine::tween::IsTweening("SKELETON_COLOR" + std::to_string(plain->GetInstanceID())))
      << "no skeleton, no flash";
}

// A missing circle is logged and then tolerated. The unit stays in the driver's list, and the
// circle queries answer with zero, null and false.
TEST_F(EntityTest, WithoutAnAttackCircleTheUnitStepsButNeverAttacks) {
  TestUnit* target = MakeUnit(eTeamType::My, eUnitType::Unit, Parts(), {0.2f, 0, 0});
  BattleScene::UnitParts parts = Parts();
  parts.atkRadius = -1.0f;
  TestUnit* unit = MakeUnit(eTeamType::Enemy, eUnitType::Unit, parts);
  EXPECT_TRUE(scene.log().Contains("Entity Unit: the template has no AtkColl"));
  EXPECT_TRUE(scene.driver->IsListed(unit));
  // The target is set directly and stands 0.2 away, and 0.5 s outlasts the intro, so distance and
  // timing do not explain the missing attack.
  unit->_target = target;
  scene.RunFor(0.5f);
  EXPECT_EQ(unit->GetAtkCollSize(), 0.0f);
  EXPECT_EQ(unit->GetAtkCollNearTarget(), nullptr);
  EXPECT_FALSE(unit->UpdateAttackCheck());
  EXPECT_EQ(target->GetHp(), 1000);
}

TEST_F(EntityTest, CloneAndCentre) {
  TestUnit* orig = MakeUnit(eTeamType::My);
  TestUnit* clone = MakeUnit(eTeamType::My, eUnitType::Unit, Parts(), {1, 2, 0});
  // Switched on beforehand so that the test can see SetCopy turn it off.
  clone->_autoSkill = true;
  clone->SetCopy(true, 0.3f, orig);
  EXPECT_TRUE(clone->_isCopy);
  EXPECT_EQ(clone->_orignEntity.get(), orig);
  EXPECT_FALSE(clone->_autoSkill);
  EXPECT_FLOAT_EQ(clone->_copyDamagePer, 0.3f);
  // With its hit circle switched off, the clone cannot be found through that circle.
  EXPECT_FALSE(clone->_hitColl->gameObject()->activeSelf());
  EXPECT_EQ(clone->skeleton->color(), engine::Color(0, 0, 0, 0.5f));
  // SetCopy has to stop the intro fade, which would otherwise carry the dark half-transparent tint
  // on to white.
  EXPECT_FALSE(engine::tween::IsTweening("INTRO_COLOR_FADE" + std::to_string(clone->GetInstanceID())));
  scene.RunFor(0.6f);
  EXPECT_EQ(clone->skeleton->color(), engine::Color(0, 0, 0, 0.5f)) << "the fade was stopped";
  clone->SetCopy(false, 0.0f, nullptr);
  EXPECT_EQ(clone->skeleton->color(), engine::Color::white());

  // The centre is the position plus the circle's offset: (1, 2) + (0.25, 0.75) = (1.25, 2.75). The
  // HP bar keeps the unit's own x of 1 and ignores the sideways offset.
  clone->_hitColl->_coll->SetOffset({0.25f, 0.75f});
  EXPECT_EQ(clone->GetCenterPosition(), engine::Vector3(1.25f, 2.75f, 0));
  EXPECT_EQ(clone->GetHpBarPosition(), engine::Vector3(1, 3.5f, 0));
}

// Here the scene finds the targets and the circles fill the attack list, where the tests above
// push entries by hand.
TEST_F(EntityTest, TargetsComeFromTheCircleAndTheRegistry) {
  TestUnit* hero = MakeUnit(eTeamType::My);
  hero->_introMotionEnd = true;
  scene.Step();
  EXPECT_EQ(hero->GetState(), eState::Idle) << "no opponent, no marker";
  EXPECT_EQ(hero->GetTargetEntity(), nullptr);

  // Only the end marker: the unit walks to it.
  MakeUnit(eTeamType::Enemy, eUnitType::EndPos, Parts(), {10, 0, 0});
  scene.RunFor(0.1f);
  EXPECT_EQ(hero->GetState(), eState::Move);
  EXPECT_GT(hero->GetPosition().x, 0.0f);

  // A walking unit always heads for the nearest opponent.
  TestUnit* far = MakeUnit(eTeamType::Enemy, eUnitType::Unit, Parts(), {8, 0, 0});
  // Frozen opponents stay where they are put and do not strike back, so only the hero's movement
  // changes the distances.
  far->_curState = eState::Freeze;
  scene.Step();
  EXPECT_EQ(hero->GetTargetEntity(), far);
  // Placed relative to the hero, who has already walked a little: 3 away, against nearly 8 for the
  // other one. The target has to change although the old one is still alive.
  TestUnit* near = MakeUnit(eTeamType::Enemy, eUnitType::Unit, Parts(), {hero->GetPosition().x + 3, 0, 0});
  near->_curState = eState::Freeze;
  scene.Step();
  EXPECT_EQ(hero->GetTargetEntity(), near);

  // In range through the circles: it swings; the target leaving mid-swing keeps Attack until the swing
  // ends, then it walks after it.
  ASSERT_TRUE(scene.RunUntil([&] { return hero->GetState() == eState::Attack; }, 3.0f));
  EXPECT_TRUE(hero->_atkColl->IsContainsEntity(near));
  scene.RunFor(0.1f);
  // Moves the target 2 away only 0.1 s into the swing, before the hit at 0.3. The step below lets
  // the circles notice that it has left.
  near->transform()->SetPosition(hero->GetPosition() + engine::Vector3(2, 0, 0));
  scene.Step();
  EXPECT_FALSE(hero->_atkColl->IsContainsEntity(near));
  EXPECT_EQ(hero->GetState(), eState::Attack);
  ASSERT_TRUE(scene.RunUntil([&] { return hero->GetState() != eState::Attack; }, 1.0f));
  scene.Step();
  EXPECT_EQ(hero->GetState(), eState::Move);
  EXPECT_EQ(hero->GetTargetEntity(), near);
}

TEST_F(EntityTest, ACloneNeverPicksTheUnitItCopies) {
  TestUnit* hero = MakeUnit(eTeamType::My, eUnitType::Hero);
  TestUnit* clone = MakeUnit(eTeamType::My, eUnitType::Unit, Parts(), {1, 0, 0});
  clone->SetCopy(true, 0.5f, hero);
  clone->_introMotionEnd = true;
  // The original stands 1 away from its clone, closer than any unit added later, so a search by
  // distance alone would choose it.
  hero->_curState = eState::Freeze;
  scene.Step();
  EXPECT_EQ(clone->GetTargetEntity(), nullptr) << "its original is the only hero";

  TestUnit* rival = MakeUnit(eTeamType::AI, eUnitType::Hero, Parts(), {20, 0, 0});
  TestUnit* monster = MakeUnit(eTeamType::Enemy, eUnitType::Unit, Parts(), {-20, 0, 0});
  rival->_curState = monster->_curState = eState::Freeze;
  for (int i = 0; i < 20; ++i) {
    // Clearing the target forces a new search on each of the 20 steps, and either opponent is
    // accepted, because one lucky pick would prove little. At 2 per second the clone moves less
    // than 1 in that time and stays far from both.
    clone->_target = nullptr;
    scene.Step();
    const Entity* target = clone->GetTargetEntity();
    EXPECT_TRUE(target == rival || target == monster);
  }
}

}  // namespace
