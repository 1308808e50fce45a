/*
 * Checks both ways a match ends, one fighter left and the time limit, by stepping the match alone.
 * Fighters start frozen so that their release can be seen, and deaths are staged by hand instead
 * of fought out.
 */
#include "testing/MatchStandIn.h"

#include <gtest/gtest.h>

#include "battle/units/HeroEntity.h"
#include "online/PvpController.h"
#include "testing/BattleScene.h"

namespace kelvaris::testing {
namespace {

using Phase = MatchStandIn::Phase;

class MatchStandInTest : public ::testing::Test {
 protected:
  HeroEntity* Fighter() {
    auto* hero = BattleScene::AddUnit<HeroEntity>(eTeamType::AI, eUnitType::Hero, {}, {.skeleton = "hero_0"});
    hero->SetAnimation(eState::Freeze, true);
    return hero;
  }
  // Steps the match until its phase changes; the seconds that took.
  float Until(MatchStandIn& match, Phase phase) {
    float t = 0;
    // The 100 s cap lies above count-in and limit together (43 s), so a phase that never comes
    // ends the loop and fails the caller's time check.
    while (match.phase() != phase && t < 100) {
      match.Step(BattleScene::kFrame);
      t += BattleScene::kFrame;
    }
    return t;
  }
  void Kill(HeroEntity* hero) {
    // Both steps are needed: Alive polls the fighter, while the death order listens to the event.
    hero->_stats._hp = 0;
    hero->OnDead.Invoke(hero);
  }

  BattleScene scene;
  PvpController controller{eStageType::PVPRoomMulti};
};

TEST_F(MatchStandInTest, CountInThenFightUntilOneIsLeft) {
  HeroEntity* a = Fighter();
  HeroEntity* b = Fighter();
  HeroEntity* c = Fighter();
  MatchStandIn match(&controller, {a, b, c});
  EXPECT_EQ(controller.pvpState(), PvpState::Ready);
  EXPECT_NEAR(Until(match, Phase::Fight), MatchStandIn::kCountIn, BattleScene::kFrame);
  EXPECT_EQ(controller.pvpState(), PvpState::Fight);
  for (HeroEntity* hero : {a, b, c}) EXPECT_NE(hero->GetState(), eState::Freeze);

  Kill(b);
  Kill(b);  // reported twice, counted once
  match.Step(BattleScene::kFrame);
  // Two of three fighters still stand, so the fight must go on.
  EXPECT_EQ(match.phase(), Phase::Fight);
  Kill(a);
  match.Step(BattleScene::kFrame);
  EXPECT_EQ(match.phase(), Phase::Finished);
  EXPECT_EQ(controller.pvpState(), PvpState::Finished);
  EXPECT_EQ(match.deathOrder(), (std::vector<HeroEntity*>{b, a}));
  EXPECT_EQ(match.Alive(), 1);
}

TEST_F(MatchStandInTest, TheTimeLimitEndsAFightWithSeveralLeft) {
  MatchStandIn match(&controller, {Fighter(), Fighter()});
  Until(match, Phase::Fight);
  // Until counts from zero on each call, so this measures the fight alone: 40 s, not 43.
  EXPECT_NEAR(Until(match, Phase::Finished), MatchStandIn::kTimeLimit, BattleScene::kFrame);
  EXPECT_TRUE(match.deathOrder().empty());
  EXPECT_EQ(match.Alive(), 2);
}

}  // namespace
}  // namespace kelvaris::testing
