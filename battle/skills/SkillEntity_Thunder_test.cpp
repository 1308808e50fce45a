// The thunder casts: strokes on the target of each moment, thunder balls, and the thunder run in its normal
// form (each unit of the snapshot struck once, in list order) and its enhanced form (every cast refused for
// 5 s).
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "battle/effects/FX_BlossomSlash.h"
#include "battle/effects/FX_ThunderStroke.h"
#include "battle/effects/FX_ThunderTrap.h"
#include "battle/feedback/Follower.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/CCData.h"
#include "battle/units/Entity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HitInfo.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/num/Num.h"
#include "engine/random/Random.h"
#include "flow/MNGame.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"
#include "testing/ThunderEffects.h"

namespace {

using engine::Vector3;
using kelvaris::testing::BattleScene;

// The tests cast thunder skills through OnSkill and watch them with two probes. One is a unit that
// keeps the hits it takes, numbered by this counter shared among all probes, so that the order of
// hits on different units can be compared. The other is a component on the stroke effect that logs
// where each stroke appears. The counter and the log outlive a single test, so the fixture resets
// both before it builds its scene.
int hitClock = 0;

// Keeps every hit it takes and when (in hits taken by any probe).
class ProbeUnit : public Entity {
 public:
  // The two lists grow together: at[i] is the number of the hit kept in hits[i].
  std::vector<HitInfo> hits;
  std::vector<int> at;
  bool BeHit(HitInfo& hitInfo) override {
    // Copied before the base class handles it, so the test sees the hit as the caster sent it.
    hits.push_back(hitInfo);
    at.push_back(++hitClock);
    return Entity::BeHit(hitInfo);
  }
};

// Where the strokes appeared.
std::vector<Vector3>& Strokes() {
  // Lives as long as the program, so strokes of an earlier test would remain without the fixture's
  // clear.
  static std::vector<Vector3> log;
  return log;
}
// Pooled copies are reused, so each later enable of the same copy counts as a new stroke.
class StrokeProbe : public engine::Component {
 protected:
  // The first enable is the pool making the copy.
  void OnEnable() override {
    if (made_) Strokes().push_back(transform()->position());
    made_ = true;
  }

 private:
  bool made_ = false;
};

class ThunderCastTest : public ::testing::Test {
 protected:
  ThunderCastTest() {
    Strokes().clear();
    hitClock = 0;
    kelvaris::testing::UseThunderEffects(scene);
    // Builds the stroke with the effect's own builder and adds the probe, so it behaves as usual
    // and is logged as well.
    scene.AddTemplate(*scene.objectPool, std::string(FX_ThunderStroke::kPoolName), [](engine::SceneObject& root) {
      FX_ThunderStroke::Build(root);
      root.AddComponent<StrokeProbe>();
    });
    // Has to be a real HeroEntity, since the trail and the enhanced run act on that class alone.
    hero = Frozen<HeroEntity>(eTeamType::My, eUnitType::Hero, {0, 0, 0});
    caster = hero->GetSkillEntity();
    caster->_skillStats._manaSpeed = 0.0f;  // mana moves only where a test moves it
  }

  // Frozen units stay where they are placed (unless a skill moves them).
  template <class T = ProbeUnit>
  static T* Frozen(eTeamType team, eUnitType type, Vector3 at) {
    T* unit = BattleScene::AddUnit<T>(team, type, at);
    // Far more hit points than the strikes take, so a probe does not die halfway and drop out of a
    // run.
    unit->_stats._hpMax = 1000000000;
    unit->_stats._hp = unit->_stats._hpMax;
    unit->_curState = eState::Freeze;
    return unit;
  }
  ProbeUnit* Enemy(Vector3 at) { return Frozen(eTeamType::Enemy, eUnitType::Unit, at); }
  SkillEntity::SkillRow Row(eSkillType type) const { return scene.spec->GetSpecSkillData(type); }
  // Sets exactly the price, so a paid cast leaves 0 and a second one could not be paid.
  void PayFor(eSkillType type) { caster->_skillStats._mana = static_cast<float>(Row(type)->GetNeedManaa(scene.data)); }
  // The damage without any set bonus; tests that expect a bonus multiply it themselves.
  int64_t Damage(eSkillType type) const {
    return engine::num::ScaleToInt64(hero->GetDamage(), Row(type)->GetDamagePercent(scene.data));
  }

  BattleScene scene;
  HeroEntity* hero = nullptr;
  SkillEntity* caster = nullptr;
};

TEST_F(ThunderCastTest, StrokesFallOnTheTargetOfTheirMomentAndOneWithoutATargetIsDropped) {
  ProbeUnit* first = Enemy({3, 0, 0});
  ProbeUnit* second = Enemy({6, 1, 0});
  hero->_target = first;
  PayFor(eSkillType::ThunderStroke);
  caster->OnSkill(eSkillType::ThunderStroke, false);
  EXPECT_EQ(caster->GetMana(), 0.0f) << "paid";
  // The first stroke is due at 0 s, but it is a sequence callback and needs one update to run.
  scene.Step();
  ASSERT_EQ(Strokes().size(), 1u) << "the first at once";
  EXPECT_EQ(Strokes()[0], first->GetPosition());

  hero->_target = second;
  // Stays just short of 0.3 s, and the next 0.04 s crosses it.
  scene.RunFor(0.26f);
  EXPECT_EQ(Strokes().size(), 1u);
  scene.RunFor(0.04f);
  ASSERT_EQ(Strokes().size(), 2u) << "the second at 0.3 s";
  EXPECT_EQ(Strokes()[1], second->GetPosition());

  // The third stroke is due at 0.6 s, within the second that follows. It is dropped and not tried
  // again when a target returns.
  hero->_target.reset();
  scene.RunFor(1.0f);
  EXPECT_EQ(Strokes().size(), 2u) << "the third found no target and was dropped";
  EXPECT_TRUE(caster->spawnedSkillObjects.empty()) << "strokes are not recorded";
  EXPECT_EQ(first->hits.size(), 1u);
  EXPECT_EQ(second->hits.size(), 1u);

  // Five with relic 31; a forced cast neither asks the gate nor pays.
  scene.withRelic(31);
  hero->_target = first;
  caster->OnSkill(eSkillType::ThunderStroke, true);
  // The last of five is due at 1.2 s. Two strokes from before and five new ones make seven.
  scene.RunFor(1.3f);
  EXPECT_EQ(Strokes().size(), 7u);
  EXPECT_EQ(caster->GetMana(), 0.0f);
}

TEST_F(ThunderCastTest, ThunderBallsCircleTheCasterAndAreRecorded) {
  hero->_target = Enemy({30, 0, 0});
  hero->transform()->SetPosition({1, 1, 5});
  // One pair for each ball, x before y.
  scene.random().ScriptFloats({1.5f, -2.0f, 2.0f, 0.25f});
  PayFor(eSkillType::ThunderChainBall);
  caster->OnSkill(eSkillType::ThunderChainBall, false);
  ASSERT_EQ(caster->spawnedSkillObjects.size(), 1u);
  engine::SceneObject* ball = caster->spawnedSkillObjects[0].get();
  // From (1, 1) the offsets 1.5 and -2 give (2.5, -1). The depth is 0 although the hero stands at
  // 5.
  EXPECT_EQ(ball->transform()->position(), Vector3(2.5f, -1.0f, 0.0f));
  auto* trap = ball->GetComponent<FX_ThunderTrap>();
  EXPECT_EQ(trap->_entity.get(), hero);
  EXPECT_EQ(trap->_specSkillData, Row(eSkillType::ThunderChainBall));

  scene.withRelic(32);
  caster->OnSkill(eSkillType::ThunderChainBall, true);
  ASSERT_EQ(caster->spawnedSkillObjects.size(), 3u) << "two with relic 32";
  // The first of the two new balls uses the second pair: 1 + 2 = 3 and 1 + 0.25 = 1.25. The script
  // is used up after it, so the position of the other ball is not checked.
  EXPECT_EQ(caster->spawnedSkillObjects[1].get()->transform()->position(), Vector3(3.0f, 1.25f, 0.0f));
}

TEST_F(ThunderCastTest, NormalRunStrikesEachUnitOfItsSnapshotOnceInListOrder) {
  // Runs once without the set bonus and once with four set items, which triples the damage.
  for (int32_t setItems : {0, 4}) {
    SCOPED_TRACE(setItems);
    scene.data->_setItemCntDic[eSkillType::ThunderRun] = setItems;
    std::vector<ProbeUnit*> units;
    // The x positions are 10, 8, 6, 4 and 2, so the list starts with the unit farthest from the
    // origin. A run ordered by distance would fail the check below.
    for (int i = 0; i < 5; ++i) units.push_back(Enemy({2.0f + 2.0f * static_cast<float>(4 - i), 3, 0}));
    hero->_target = units[0];
    PayFor(eSkillType::ThunderRun);
    caster->OnSkill(eSkillType::ThunderRun, false);
    EXPECT_TRUE(caster->IsSkillPlaying());
    ProbeUnit* late = Enemy({1, 1, 0});  // joined after the start: not visited
    // Five steps of 0.07 s take about 0.35 s, well within the limit.
    ASSERT_TRUE(scene.RunUntil([&] { return !caster->IsSkillPlaying(); }, 2.0f));
    const int64_t expected = Damage(eSkillType::ThunderRun) * (setItems > 3 ? 3 : 1);
    for (size_t i = 0; i < units.size(); ++i) {
      ASSERT_EQ(units[i]->hits.size(), 1u) << i;
      const HitInfo& hit = units[i]->hits[0];
      EXPECT_EQ(hit.Damage(), expected);
      EXPECT_EQ(hit._fontSize, 60);
      ASSERT_EQ(hit._ccData.size(), 1u);
      EXPECT_EQ(hit._ccData[0]._ccType, eCCType::Stun);
      EXPECT_EQ(hit._ccData[0]._time, 1.0f);
      if (i > 0) {
        // The shared hit counter makes numbers from different units comparable.
        EXPECT_GT(units[i]->at[0], units[i - 1]->at[0]) << "list order, not distance";
      }
    }
    EXPECT_TRUE(late->hits.empty());
    // It stands behind the last one (attack radius 1 less 0.05 on each axis).
    EXPECT_NEAR(std::abs(hero->GetPosition().x - units[4]->GetPosition().x), 0.95f, 1e-5f);
    EXPECT_NEAR(std::abs(hero->GetPosition().y - units[4]->GetPosition().y), 0.95f, 1e-5f);
    // The next round must find only its own units in the enemy list.
    for (ProbeUnit* u : units) u->RemoveEntity(true);
    late->RemoveEntity(true);
  }
}

TEST_F(ThunderCastTest, RunSkipsUnitsThatLeftAndEndsAtOnceOnAnEmptyField) {
  ProbeUnit* a = Enemy({2, 0, 0});
  ProbeUnit* gone = Enemy({4, 0, 0});
  ProbeUnit* dead = Enemy({6, 0, 0});
  hero->_target = a;
  caster->OnSkill(eSkillType::ThunderRun, true);
  // Both units change after the cast, when they are already in the snapshot. This exercises the
  // skipping inside the run and not the choice of units at its start.
  gone->gameObject()->SetActive(false);
  dead->_stats._hp = 0;
  ASSERT_TRUE(scene.RunUntil([&] { return !caster->IsSkillPlaying(); }, 2.0f));
  EXPECT_EQ(a->hits.size(), 1u);
  EXPECT_TRUE(gone->hits.empty());
  EXPECT_TRUE(dead->hits.empty());

  // An empty field (the target is not an opponent the registry lists): the run ends at once.
  for (ProbeUnit* u : {a, gone, dead}) u->RemoveEntity(true);
  // A unit of the hero's own team passes the target test but is not listed as an enemy, which
  // leaves the snapshot empty.
  hero->_target = Frozen(eTeamType::My, eUnitType::Unit, {3, 0, 0});
  caster->OnSkill(eSkillType::ThunderRun, true);
  // No time has run since the cast, so the flag was cleared within the call itself.
  EXPECT_FALSE(caster->IsSkillPlaying());
}

TEST_F(ThunderCastTest, EnhancedRunRefusesEveryCastForFiveSecondsAndAForcedRunIsTheNormalOne) {
  scene.data->_setItemCntDic[eSkillType::ThunderRun] = 6;
  ProbeUnit* target = Enemy({3, 0, 0});
  hero->_target = target;

  // Forced at six set items: the normal run.
  caster->OnSkill(eSkillType::ThunderRun, true);
  EXPECT_TRUE(caster->IsSkillPlaying());
  // Six set items are not enough for a forced cast to enter the mode.
  EXPECT_FALSE(hero->_isEnhanceSkillPlaying);
  ASSERT_TRUE(scene.RunUntil([&] { return !caster->IsSkillPlaying(); }, 2.0f));
  EXPECT_EQ(target->hits.size(), 1u);

  PayFor(eSkillType::ThunderRun);
  caster->OnSkill(eSkillType::ThunderRun, false);
  EXPECT_EQ(caster->GetMana(), 0.0f);
  // The mode uses its own flag and leaves the one of the normal run alone.
  EXPECT_FALSE(caster->IsSkillPlaying());
  EXPECT_TRUE(hero->_isEnhanceSkillPlaying);
  // With plenty of mana and a living target, the refusals below can be put down to the mode.
  caster->_skillStats._mana = 1000.0f;
  const eSkillType types[] = {eSkillType::ThunderStroke, eSkillType::ThunderRun, eSkillType::FireBall,
                              eSkillType::Cherryblossomblow};
  for (eSkillType type : types) EXPECT_FALSE(caster->CheckSkill(type, Row(type).get()));
  scene.RunFor(4.9f);
  EXPECT_TRUE(hero->_isEnhanceSkillPlaying);
  EXPECT_EQ(target->hits.size(), 1u) << "the enhanced mode strikes nothing by itself";
  // Brings the time to 5.1 s, just past the end at 5 s.
  scene.RunFor(0.2f);
  EXPECT_FALSE(hero->_isEnhanceSkillPlaying);
  EXPECT_TRUE(caster->CheckSkill(eSkillType::ThunderStroke, Row(eSkillType::ThunderStroke).get()));
}

TEST_F(ThunderCastTest, BlossomRatioGrowsWithTheManaAndAForcedOneReusesTheLastOne) {
  scene.AddTemplate(*scene.objectPool, std::string(FX_BlossomSlash::kPoolName), FX_BlossomSlash::Build);
  auto* follower = engine::SceneObject::Create("CamFollower")->AddComponent<Follower>();
  scene.game->_camFollower = follower;
  hero->_target = Enemy({3, 0, 0});
  // Returns the newest strike, or null if the cast added nothing to the list, which is how a
  // refusal shows.
  auto cast = [&](bool force) -> FX_BlossomSlash* {
    const size_t before = caster->spawnedSkillObjects.size();
    caster->OnSkill(eSkillType::Cherryblossomblow, force);
    if (caster->spawnedSkillObjects.size() == before) return nullptr;
    return caster->spawnedSkillObjects.back().get()->GetComponent<FX_BlossomSlash>();
  };

  FX_BlossomSlash* slash = cast(true);
  ASSERT_NE(slash, nullptr);
  // Nothing has been kept yet, so the ratio is still 0.
  EXPECT_EQ(slash->_damagePer, 0.0f) << "a forced strike before any other";

  // A fractional amount shows that one factor is cut to 25 while the other keeps its fraction as
  // 2.55.
  caster->_skillStats._mana = 25.5f;
  slash = cast(false);
  ASSERT_NE(slash, nullptr);
  const float ratio = Row(eSkillType::Cherryblossomblow)->GetDamagePercent(scene.data);
  ASSERT_GT(ratio, 0.0f);
  EXPECT_EQ(slash->_damagePer, ratio * 25.0f * 2.55f);
  EXPECT_EQ(caster->GetMana(), 0.0f);
  EXPECT_EQ(slash->gameObject()->parent(), follower->gameObject()) << "it moves with the camera";
  EXPECT_EQ(slash->transform()->localPosition(), Vector3(0, 0, 0));
  EXPECT_EQ(slash->_myEntity.get(), hero);

  slash = cast(true);
  ASSERT_NE(slash, nullptr);
  // The mana is 0 by now, so a ratio worked out afresh would be 0 as well.
  EXPECT_EQ(slash->_damagePer, ratio * 25.0f * 2.55f) << "the forced one reuses it";
  EXPECT_EQ(caster->GetMana(), 0.0f);

  caster->_skillStats._mana = 9.5f;
  EXPECT_EQ(cast(false), nullptr) << "the gate needs 10 mana";

  // No camera follower: at the world origin, logged.
  scene.game->_camFollower.reset();
  // Counted just before the cast, so the check at the end sees exactly the one warning about the
  // follower.
  const int warnings = scene.log().CountLevel(engine::LogLevel::Warning);
  slash = cast(true);
  ASSERT_NE(slash, nullptr);
  EXPECT_EQ(slash->gameObject()->parent(), nullptr);
  EXPECT_EQ(slash->transform()->position(), Vector3(0, 0, 0));
  EXPECT_EQ(scene.log().CountLevel(engine::LogLevel::Warning), warnings + 1);
}

}  // namespace
