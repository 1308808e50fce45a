// The stun: its length in 0.1 s waits, re-timing, heroes and bosses, clearing at enable.
#include "battle/units/CCEntity.h"

#include <gtest/gtest.h>

#include "battle/units/Entity.h"
#include "battle/units/HitInfo.h"
#include "engine/core/SceneObject.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

// Ten steps make one 0.1 s wait, so the tolerance of 0.015 used below is one and a half steps.
constexpr float kDt = 0.01f;
// The sample monster skeleton has a "Stun" animation.
const BattleScene::UnitParts kOrc{.skeleton = "Orc"};

CCData Record(float time, eCCType type = eCCType::Stun) {
  CCData data;
  data._time = time;
  data._ccType = type;
  return data;
}

// Seconds from now until the unit is no longer stunned (at most 5).
float StunLength(BattleScene& scene, const Entity* unit) {
  // The cap turns a stun that never ends into a failed comparison instead of an endless loop.
  float elapsed = 0.0f;
  while (unit->IsStun() && elapsed < 5.0f) {
    scene.Step(kDt);
    elapsed += kDt;
  }
  return elapsed;
}

TEST(CCEntityTest, AStunLastsAsManyWaitsAsBringItsTimeToZero) {
  BattleScene scene;
  // The waits follow from subtracting 0.1f repeatedly: 0.5 leaves a tiny positive rest after five
  // steps and needs a sixth, while 1.0 is used up after ten. A time of 0.05 drops below 0 at once
  // but still waits once. The boss and hero rows ask for 3.0 and get the fixed 0.5, hence 6.
  const struct {
    float time;
    eUnitType type;
    int waits;
  } rows[] = {
      {0.5f, eUnitType::Unit, 6},  {1.0f, eUnitType::Unit, 10}, {3.0f, eUnitType::Unit, 31},
      {0.05f, eUnitType::Unit, 1}, {3.0f, eUnitType::Boss, 6},  {3.0f, eUnitType::Hero, 6},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.time);
    SCOPED_TRACE(static_cast<int>(row.type));
    Entity* unit = BattleScene::AddUnit<Entity>(eTeamType::Enemy, row.type, {}, kOrc);
    unit->_ccEntity->InputCC(Record(row.time));
    // No step has run yet: InputCC starts the routine, which sets the state and takes the star
    // before its first wait.
    EXPECT_TRUE(unit->IsStun());
    EXPECT_NE(unit->_ccEntity->_goFxStun.get(), nullptr) << "the star shows";
    EXPECT_NEAR(StunLength(scene, unit), static_cast<float>(row.waits) * 0.1f, 0.015f);
    EXPECT_EQ(unit->GetState(), eState::Move) << "walks again";
    EXPECT_EQ(unit->_ccEntity->_stunData._ccType, eCCType::None);
    EXPECT_EQ(unit->_ccEntity->_goFxStun.get(), nullptr);
  }
}

TEST(CCEntityTest, ANewStunReplacesTheTimeLeft) {
  BattleScene scene;
  Entity* unit = BattleScene::AddUnit<Entity>(eTeamType::Enemy, eUnitType::Unit, {}, kOrc);
  unit->_ccEntity->InputCC(Record(3.0f));
  scene.RunFor(0.3f, kDt);
  unit->_ccEntity->InputCC(Record(1.0f));
  // The wait already running when the new time arrives is finished first, which adds up to 0.1 s
  // to the ten waits of the new stun. That is why the tolerance is 0.1 wider than elsewhere.
  EXPECT_NEAR(StunLength(scene, unit), 1.0f, 0.115f) << "about 1 s, not 3.7 s";

  // Any kind but Stun returns before the unit's record is touched.
  unit->_ccEntity->InputCC(Record(2.0f, eCCType::Slow));
  EXPECT_FALSE(unit->IsStun()) << "a slow does nothing";
}

TEST(CCEntityTest, OneRecordStunsEachUnitForItsOwnTime) {
  BattleScene scene;
  Entity* hero = BattleScene::AddUnit<Entity>(eTeamType::My, eUnitType::Hero, {}, kOrc);
  Entity* monster = BattleScene::AddUnit<Entity>(eTeamType::Enemy, eUnitType::Unit, {}, kOrc);
  HitInfo hit;
  hit._ccData.Add(Record(3.0f));
  // The hero is hit first, so a fixed 0.5 written into the shared record would shorten the
  // monster's stun and show below.
  hero->BeHitCC(hit);
  monster->BeHitCC(hit);
  EXPECT_FLOAT_EQ(hit._ccData[0]._time, 3.0f) << "the hit's record is left alone";
  // The first 0.1 is taken off at once: 0.5 becomes 0.4 for the hero and 3.0 becomes 2.9 for the
  // monster.
  EXPECT_FLOAT_EQ(hero->_ccEntity->_stunData._time, 0.4f);
  EXPECT_FLOAT_EQ(monster->_ccEntity->_stunData._time, 2.9f);
  EXPECT_NEAR(StunLength(scene, hero), 0.6f, 0.015f);
  EXPECT_TRUE(monster->IsStun());
}

TEST(CCEntityTest, EnableClearsAndADeadUnitIsNotStunned) {
  BattleScene scene;
  Entity* monster = BattleScene::AddUnit<Entity>(eTeamType::Enemy, eUnitType::Unit, {}, kOrc);
  monster->_ccEntity->InputCC(Record(3.0f));
  ASSERT_TRUE(monster->IsStun());
  // The enable step runs Init, whose ClearCC stops the routine, returns the star and leaves the
  // Stun state.
  monster->gameObject()->SetActive(false);
  monster->gameObject()->SetActive(true);
  EXPECT_FALSE(monster->IsStun());
  EXPECT_EQ(monster->_ccEntity->_stunData._ccType, eCCType::None);
  EXPECT_EQ(monster->_ccEntity->_goFxStun.get(), nullptr);

  // Dead: one frame later the record is clear, so a revived unit can be stunned again.
  monster->_stats._hp = 0;
  // For a dead unit the routine changes no state; it waits one frame and then resets the record's
  // kind.
  monster->_ccEntity->InputCC(Record(1.0f));
  EXPECT_NE(monster->GetState(), eState::Stun);
  scene.Step(kDt);
  EXPECT_EQ(monster->_ccEntity->_stunData._ccType, eCCType::None);
  monster->_stats._hp = 10;
  // Had the kind stayed Stun, InputCC would take a stun as running and start no routine.
  monster->_ccEntity->InputCC(Record(1.0f));
  EXPECT_TRUE(monster->IsStun());

  // Without the star effect the stun still runs.
  MNObjectPool::instance = nullptr;
  Entity* plain = BattleScene::AddUnit<Entity>(eTeamType::Enemy, eUnitType::Unit, {}, kOrc);
  plain->_ccEntity->InputCC(Record(0.5f));
  EXPECT_TRUE(plain->IsStun());
  EXPECT_EQ(plain->_ccEntity->_goFxStun.get(), nullptr);
  EXPECT_NEAR(StunLength(scene, plain), 0.6f, 0.015f);
  // The boss below is set up with the pool in place again.
  MNObjectPool::instance = scene.objectPool;

  // A boss takes a hit's stun but not a single record.
  Entity* boss = BattleScene::AddUnit<Entity>(eTeamType::Enemy, eUnitType::Boss, {}, kOrc);
  CCData record = Record(1.0f);
  // This is the unit's own method, not the handler's InputCC, which does stun a boss in the first
  // test.
  boss->InPutCC(record);
  EXPECT_FALSE(boss->IsStun());
}

}  // namespace
