// Area attacks: the one-shot report, per-unit copies, the continuous re-hit interval and pooled re-use.
#include "battle/effects/ColliderAttack.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/units/AtkColl.h"
#include "battle/units/Entity.h"
#include "battle/units/HitInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/num/Num.h"
#include "engine/tween/Tween.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::Util;
using kelvaris::testing::BattleScene;

// Takes a tenth of every hit in place, as a stage's damage factor does.
class TenthUnit : public Entity {
 public:
  // Writes the reduced damage into the caller's HitInfo. If units shared one object, a hit of 1000
  // would reach them as 100, 10 and 1.
  bool BeHit(HitInfo& hitInfo) override {
    hitInfo.Damage(engine::num::ScaleToInt64(hitInfo.Damage(), 0.1f));
    return Entity::BeHit(hitInfo);
  }
};

// Where the hit effects appeared.
std::vector<engine::Vector3>& FxPlaces() {
  // Lives as long as the test program, so the fixture clears it before each test.
  static std::vector<engine::Vector3> places;
  return places;
}
class FxProbe : public engine::Component {
 protected:
  // The first enable is the pool making the copy.
  void OnEnable() override {
    // Records where the copy stands at the moment it is enabled, so the position must be set
    // before activation.
    if (made_) FxPlaces().push_back(transform()->position());
    made_ = true;
  }

 private:
  bool made_ = false;
};

HitInfo Hit(int64_t damage) {
  HitInfo hit;
  hit.Damage(damage);
  return hit;
}

class ColliderAttackTest : public ::testing::Test {
 protected:
  ColliderAttackTest() {
    FxPlaces().clear();
    scene.AddTemplate(*scene.objectPool, "TestHitFx", [](engine::SceneObject& root) { root.AddComponent<FxProbe>(); });
    // Placed 20 units away, out of reach of the attacks around the origin.
    hero = BattleScene::AddUnit<Entity>(eTeamType::My, eUnitType::Hero, {-20, 0, 0});
    hero->_curState = eState::Freeze;
  }
  // Frozen units stay where they are placed.
  Entity* Monster(float x, int64_t hp = 1000) {
    Entity* m = BattleScene::AddUnit<Entity>(eTeamType::Enemy, eUnitType::Unit, {x, 0, 0});
    m->_stats._hp = hp;
    m->_curState = eState::Freeze;
    return m;
  }
  // The tests compare this with a count taken earlier, so hits from before do not matter.
  int64_t Hits() const { return BattleLog::Count(BattleLog::Kind::Hit); }

  BattleScene scene;
  Entity* hero = nullptr;
};

TEST_F(ColliderAttackTest, OneShotReportsKillsAndShowsEffectsOnSurvivors) {
  std::vector<Entity*> monsters;
  // The monsters stand at x = 0 to 1.2, all inside the circle of radius 2 around 0.6. The first
  // two have 50 hp and die from 100 damage; the other three drop to 900.
  for (int i = 0; i < 5; ++i) monsters.push_back(Monster(static_cast<float>(i) * 0.3f, i < 2 ? 50 : 1000));
  std::vector<std::pair<int, int>> reports;
  engine::SceneObject* obj = Util::OnColliderAttackDuration(
      hero, 2.0f, {0.6f, 0, 0}, Hit(100), false,
      [&](int kills, int survivors) { reports.emplace_back(kills, survivors); }, -1.0f, "TestHitFx", 1.0f);
  ASSERT_NE(obj, nullptr);
  // Stops just short of the 0.05 s delay; the next run crosses it.
  scene.RunFor(0.04f);
  EXPECT_TRUE(reports.empty()) << "resolves 0.05 s after arming";
  scene.RunFor(0.04f);
  ASSERT_EQ(reports, (std::vector<std::pair<int, int>>{{2, 3}}));
  EXPECT_EQ(FxPlaces().size(), 3u) << "only the survivors";
  // Monsters 0 and 1 died and show no effect, so the first one belongs to monster 2.
  EXPECT_EQ(FxPlaces()[0], monsters[2]->GetCenterPosition());
  EXPECT_EQ(monsters[4]->GetHp(), 900);
  EXPECT_FALSE(obj->activeSelf()) << "back in the pool";
  // Runs on well past the delay to catch a second report.
  scene.RunFor(0.5f);
  EXPECT_EQ(reports.size(), 1u);
}

TEST_F(ColliderAttackTest, EachUnitTakesItsOwnCopyOfTheHit) {
  std::vector<Entity*> units;
  for (int i = 0; i < 3; ++i) units.push_back(BattleScene::AddUnit<TenthUnit>(eTeamType::Enemy, eUnitType::Unit));
  for (Entity* u : units) {
    u->_stats._hp = 1000;
    u->_curState = eState::Freeze;
  }
  HitInfo hit = Hit(1000);
  Util::OnColliderAttack(hero, 2.0f, {}, hit, false, nullptr);
  scene.RunFor(0.1f);
  // 1000 × 0.1 takes 100 from each. With a shared hit, the second unit would lose 10 and end at
  // 990.
  for (Entity* u : units) EXPECT_EQ(u->GetHp(), 900) << "0.1 once, not compounded";
  EXPECT_EQ(hit.Damage(), 1000);
}

TEST_F(ColliderAttackTest, ContinuousReHitsAfterItsInterval) {
  // Enough hp to outlast all the hits of 1 damage.
  Entity* monster = Monster(0, 1000000);
  const int64_t start = Hits();
  engine::SceneObject* obj = Util::OnColliderAttackDuration(hero, 1.0f, {}, Hit(1), true, nullptr, 0.2f, "", 1.0f);
  scene.RunFor(1.0f);
  const int64_t perSecond = Hits() - start;
  // Hits fall at about 0, 0.2, 0.4, 0.6 and 0.8 s. Each waits for the next pass after its timer,
  // so the count may be off by one.
  EXPECT_GE(perSecond, 4);
  EXPECT_LE(perSecond, 6);

  // Away and back within the interval: no extra hit before it ends.
  scene.RunUntil([&] { return Hits() > start + perSecond; }, 0.5f);
  const int64_t before = Hits();
  obj->transform()->SetPosition({30, 0, 0});
  scene.RunFor(0.04f);
  obj->transform()->SetPosition({0, 0, 0});
  scene.RunFor(0.08f);
  EXPECT_EQ(Hits(), before);
  // A continuous attack does not end by itself. Left running, it would add its hits to the count
  // below.
  scene.objectPool->PushToPool(ColliderAttack::kPoolName, obj);

  // Interval -1: once for the whole use.
  const int64_t once = Hits();
  Util::OnColliderAttack(hero, 1.0f, {}, Hit(1), true, nullptr);
  scene.RunFor(1.0f);
  EXPECT_EQ(Hits(), once + 1);
  (void)monster;
}

TEST_F(ColliderAttackTest, UnitsHitInOnePassShareOneReHitTimerAndAllComeBack) {
  constexpr int kUnits = 40;
  // The units stand at x = 0 to 0.78, all within the radius of 2, so a single pass reaches the
  // whole group.
  for (int i = 0; i < kUnits; ++i) Monster(static_cast<float>(i) * 0.02f, 1000000);
  // Taken before the attack starts, so tweens that already run are not counted against it.
  const int tweens = engine::tween::ActiveCount();
  const int64_t start = Hits();
  Util::OnColliderAttackDuration(hero, 2.0f, {}, Hit(1), true, nullptr, 0.2f, "", 1.0f);
  scene.Step();
  EXPECT_EQ(Hits(), start + kUnits);
  EXPECT_EQ(engine::tween::ActiveCount(), tweens + 1) << "one timer for the pass, not one per unit";
  // The second hit is due at about 0.2 s and a third at about 0.4 s, so 0.3 s leaves room for
  // exactly two per unit.
  scene.RunFor(0.3f);
  EXPECT_EQ(Hits(), start + 2 * kUnits) << "every unit of the pass hit again";
}

TEST_F(ColliderAttackTest, AReArmedAttackSeesNoStaleRemoval) {
  Monster(0, 1000000);
  engine::SceneObject* obj = Util::OnColliderAttackDuration(hero, 1.0f, {}, Hit(1), true, nullptr, 0.5f, "", 1.0f);
  // Returned after 0.1 s of a 0.5 s interval, so the first use's timer is still waiting when the
  // object is armed again.
  scene.RunFor(0.1f);
  const int64_t firstUse = Hits();
  scene.objectPool->PushToPool(ColliderAttack::kPoolName, obj);
  engine::SceneObject* again = Util::OnColliderAttack(hero, 1.0f, {}, Hit(1), true, nullptr);
  // The test needs the same object back: on another one, the old timer would have nothing to
  // disturb.
  ASSERT_EQ(again, obj) << "the same pooled object";
  // Runs past the old timer's end. If that timer removed the monster's id, this use would hit it a
  // second time.
  scene.RunFor(1.0f);
  EXPECT_EQ(Hits(), firstUse + 1) << "the first use's removal at 0.5 s never touches this use";
}

TEST_F(ColliderAttackTest, AGoneAttackerStillHitsAndAMissingEffectIsSkipped) {
  Entity* monster = Monster(0);
  // Kept as a Ref because the unit is destroyed below, and the test then checks that it reads as
  // null.
  engine::Ref<Entity> attacker = BattleScene::AddUnit<Entity>(eTeamType::My, eUnitType::Unit, {-20, 5, 0});
  HitInfo hit = attacker->GetHitInfo();
  hit.Damage(100);
  std::vector<std::pair<int, int>> reports;
  Util::OnColliderAttackDuration(
      attacker.get(), 2.0f, {}, hit, false, [&](int kills, int survivors) { reports.emplace_back(kills, survivors); },
      -1.0f, "NoSuchFx", 1.0f);
  // Destroyed after arming but before the 0.05 s delay ends, so the hit is resolved without its
  // attacker.
  engine::Object::Destroy(attacker->gameObject());
  scene.RunFor(0.1f);
  EXPECT_EQ(attacker.get(), nullptr);
  // The survivor is counted after its effect is asked for, so this also shows that an unknown
  // effect name does not stop the pass.
  ASSERT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_EQ(monster->GetHp(), 900);
}

TEST_F(ColliderAttackTest, NeitherTheOwnerNorAnEndMarkerIsHit) {
  // The rival stands at the centre of its own attack, with the end marker and the other hero 0.2
  // and 0.4 away, so distance spares none of them.
  Entity* rival = BattleScene::AddUnit<Entity>(eTeamType::AI, eUnitType::Hero, {10, 0, 0});
  BattleScene::AddUnit<Entity>(eTeamType::AI, eUnitType::EndPos, {10.2f, 0, 0});
  Entity* other = BattleScene::AddUnit<Entity>(eTeamType::AI, eUnitType::Hero, {10.4f, 0, 0});
  std::vector<std::pair<int, int>> reports;
  Util::OnColliderAttack(rival, 2.0f, {10, 0, 0}, Hit(1), false,
                         [&](int kills, int survivors) { reports.emplace_back(kills, survivors); });
  scene.RunFor(0.1f);
  // One survivor and no kills: just the other hero was hit, although it has the same team type as
  // the attacker.
  ASSERT_EQ(reports, (std::vector<std::pair<int, int>>{{0, 1}}));
  EXPECT_LT(other->GetHp(), other->GetMaxHp());
  EXPECT_EQ(rival->GetHp(), rival->GetMaxHp());
}

}  // namespace
