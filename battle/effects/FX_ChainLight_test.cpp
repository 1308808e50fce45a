// The chain lightning and the thunder ball that starts chains: which unit a link jumps to, that a chain hits
// each unit once and never the player's side, that it ends at a unit that died before the jump, and that
// a ball zaps only with someone inside, each zap starting a chain of its own.
#include "battle/effects/FX_ChainLight.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "battle/effects/FX_ThunderTrap.h"
#include "battle/effects/FxHitList.h"
#include "battle/units/AtkColl.h"
#include "battle/units/Entity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/num/Num.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "testing/BattleScene.h"
#include "testing/ThunderEffects.h"

namespace {

using engine::Vector3;
using kelvaris::testing::BattleScene;

constexpr int64_t kFullHp = 1000000;

class ThunderChainTest : public ::testing::Test {
 protected:
  ThunderChainTest() {
    kelvaris::testing::UseThunderEffects(scene);
    caster = Unit(eTeamType::My, eUnitType::Unit, {-20, 0, 0});
    caster->_stats._damage = 1000;
    row = scene.spec->GetSpecSkillData(eSkillType::ThunderBackAttack);
    damage = engine::num::ScaleToInt64(1000, row->GetDamagePercent(scene.data));
  }

  // Frozen units stay where they are placed; they register in the order they are made.
  static Entity* Unit(eTeamType team, eUnitType type, Vector3 at) {
    Entity* u = BattleScene::AddUnit<Entity>(team, type, at);
    u->_stats._hpMax = kFullHp;
    u->_stats._hp = kFullHp;
    u->_curState = eState::Freeze;
    return u;
  }
  // Hits taken, in whole hits of the link's damage.
  int64_t Hits(const Entity* u) const { return (kFullHp - u->GetHp()) / damage; }

  FX_ChainLight* StartChain(Entity* target, std::shared_ptr<FxHitList> list = std::make_shared<FxHitList>()) {
    engine::SceneObject* obj =
        kelvaris::Util::StartFX(target->GetCenterPosition(), Vector3::one(), FX_ChainLight::kPoolName, 1, nullptr);
    auto* link = obj->GetComponent<FX_ChainLight>();
    link->Init(caster, target, std::move(list), row);
    return link;
  }
  FX_ThunderTrap* StartBall(Vector3 at) {
    engine::SceneObject* obj = kelvaris::Util::StartFX(at, Vector3::one(), FX_ThunderTrap::kPoolName, 1, nullptr);
    auto* ball = obj->GetComponent<FX_ThunderTrap>();
    ball->Init(caster, row);
    return ball;
  }
  size_t FreeLinks() const {
    return scene.objectPool->GetPoolItem(FX_ChainLight::kPoolName)->poolList.size();
  }

  BattleScene scene;
  Entity* caster = nullptr;
  std::shared_ptr<const SpecSkillMetaData> row;
  int64_t damage = 0;
};

TEST_F(ThunderChainTest, JumpsToTheFirstListedUnitInRangeOncePerUnitAndNeverToThePlayersSide) {
  ASSERT_GT(damage, 0);
  // In registration order: the player's side next to the first target, a far unit in range, a near one,
  // one out of range.
  Entity* mine = Unit(eTeamType::My, eUnitType::Hero, {0.5f, 0, 0});
  Entity* first = Unit(eTeamType::Enemy, eUnitType::Unit, {0, 0, 0});
  Entity* far = Unit(eTeamType::Enemy, eUnitType::Unit, {4, 0, 0});
  Entity* near = Unit(eTeamType::Enemy, eUnitType::Unit, {1, 0, 0});
  Entity* outside = Unit(eTeamType::Enemy, eUnitType::Unit, {20, 0, 0});

  FX_ChainLight* link = StartChain(first);
  EXPECT_EQ(Hits(first), 1) << "the link hits its target at once";
  EXPECT_EQ(Hits(far), 0);
  scene.RunFor(0.1f);
  EXPECT_EQ(Hits(far), 1) << "the first listed unit in range wins over the nearer one";
  EXPECT_EQ(Hits(near), 0);
  scene.RunFor(0.1f);
  EXPECT_EQ(Hits(near), 1);
  EXPECT_TRUE(link->_tsFxChain->gameObject()->activeSelf()) << "the jump's graphic stays until the link goes";
  EXPECT_NEAR(link->_tsFxChain->localScale().x, 4.0f, 1e-4f) << "stretched to the measured distance";

  scene.RunFor(2.0f);
  for (Entity* u : {first, far, near}) EXPECT_EQ(Hits(u), 1) << "never back to a unit the chain hit";
  EXPECT_EQ(Hits(mine), 0);
  EXPECT_EQ(Hits(outside), 0);
  EXPECT_EQ(FreeLinks(), 3u) << "each link is back in its pool 2 s after its start";
}

TEST_F(ThunderChainTest, ChainEndsAtAUnitThatDiedBeforeTheJump) {
  Entity* first = Unit(eTeamType::Enemy, eUnitType::Unit, {0, 0, 0});
  Entity* chosen = Unit(eTeamType::Enemy, eUnitType::Unit, {1, 0, 0});
  Entity* after = Unit(eTeamType::Enemy, eUnitType::Unit, {2, 0, 0});
  StartChain(first);
  scene.Step();
  chosen->_stats._hp = 0;  // dies within the 0.08 s
  scene.RunFor(1.0f);
  EXPECT_EQ(Hits(first), 1);
  EXPECT_EQ(Hits(after), 0) << "the chain ended at the dead unit";

  // A unit the shared list holds already is never a link's next unit.
  chosen->_stats._hp = kFullHp;
  auto list = std::make_shared<FxHitList>();
  list->PushHitEntity(chosen);
  StartChain(first, list);
  scene.RunFor(0.3f);
  EXPECT_EQ(Hits(chosen), 0);
  EXPECT_EQ(Hits(after), 1);
}

TEST_F(ThunderChainTest, BallZapsOnlyWithSomeoneInsideAndInTheFirstFrameOneIs) {
  Entity* unit = Unit(eTeamType::Enemy, eUnitType::Unit, {30, 0, 0});
  FX_ThunderTrap* ball = StartBall({-19, 0, 0});
  scene.RunFor(1.0f);  // two zap intervals with nobody inside
  EXPECT_EQ(Hits(unit), 0);
  EXPECT_GE(ball->_attackCool, ball->_attackCoolMax) << "the gathered time stays";
  EXPECT_FALSE(ball->_tsFxChain->gameObject()->activeSelf());

  unit->transform()->SetPosition(caster->GetPosition());
  scene.Step();
  EXPECT_EQ(Hits(unit), 1) << "zapped in the first frame it is inside";
  EXPECT_EQ(ball->_target.get(), unit);
  EXPECT_TRUE(ball->_tsFxChain->gameObject()->activeSelf());
  EXPECT_LT(ball->_attackCool, ball->_attackCoolMax);
  scene.RunFor(0.36f);
  EXPECT_FALSE(ball->_tsFxChain->gameObject()->activeSelf()) << "the zap graphic goes off 0.35 s later";

  // The caster's object switched off: the ball only switches itself off.
  caster->gameObject()->SetActive(false);
  scene.Step();
  EXPECT_FALSE(ball->gameObject()->activeSelf());
}

TEST_F(ThunderChainTest, TwoBallsStartSeparateChains) {
  Entity* a = Unit(eTeamType::Enemy, eUnitType::Unit, {-20, 0, 0});
  Entity* b = Unit(eTeamType::Enemy, eUnitType::Unit, {-15.5f, 0, 0});  // outside the balls, in a link's range
  StartBall({-19, 0, 0});
  StartBall({-21, 0, 0});
  scene.RunFor(0.7f);  // each zaps once its first interval has gathered
  EXPECT_EQ(Hits(a), 2) << "one zap of each ball";
  EXPECT_EQ(Hits(b), 2) << "each chain jumps on with a list of its own";
}

TEST_F(ThunderChainTest, CancelReturnsTheBallAndANewInitKillsThePendingSwitchOff) {
  Unit(eTeamType::Enemy, eUnitType::Unit, {-20, 0, 0});
  FX_ThunderTrap* ball = StartBall({-19, 0, 0});
  ASSERT_TRUE(scene.RunUntil([&] { return ball->_tsFxChain->gameObject()->activeSelf(); }, 1.0f));
  ball->Init(caster, row);  // popped again in its graphic's 0.35 s
  ball->_attackCoolMax = 100.0f;
  scene.RunFor(0.2f);
  ball->_tsFxChain->gameObject()->SetActive(true);
  scene.RunFor(0.3f);
  EXPECT_TRUE(ball->_tsFxChain->gameObject()->activeSelf()) << "the earlier zap's switch-off was killed";

  const size_t free = scene.objectPool->GetPoolItem(FX_ThunderTrap::kPoolName)->poolList.size();
  ball->gameObject()->SetActive(false);  // the caster's clean-up
  ball->RemoveObject();
  EXPECT_EQ(scene.objectPool->GetPoolItem(FX_ThunderTrap::kPoolName)->poolList.size(), free + 1);
}

}  // namespace
