#pragma once
// An arena match for tests until the match controller is built: the fighters stand frozen (Ready); after
// the 3 s count-in every one is released (Fight); the match is over (Finished) once one fighter is left
// or 40 s after the fight began. Deaths are taken from each fighter's OnDead, in order. The stage
// controller's match object, when given, follows the phases (hits land only while it fights).
//
//   MatchStandIn match(game->pvpController.get(), {hero, ai});   // after the room's set-up placed them
//   scene.RunUntil([&] { match.Step(BattleScene::kFrame); return match.phase() == Phase::Finished; }, 60);
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"

class HeroEntity;
class PvpController;

namespace kelvaris::testing {

class MatchStandIn {
 public:
  enum class Phase { Ready, Fight, Finished };
  static constexpr float kCountIn = 3.0f;
  static constexpr float kTimeLimit = 40.0f;

  MatchStandIn(PvpController* controller, std::vector<HeroEntity*> fighters);
  ~MatchStandIn();
  MatchStandIn(const MatchStandIn&) = delete;
  MatchStandIn& operator=(const MatchStandIn&) = delete;

  // Advances the match by dt game seconds (call it once per scene step).
  void Step(float dt);

  Phase phase() const { return phase_; }
  // Seconds since the fight began; 0 before.
  float fightTime() const { return fightTime_; }
  // The fighters that died, first dead first (a fighter dies at most once a match).
  const std::vector<HeroEntity*>& deathOrder() const { return deaths_; }
  // Fighters not dead, nor gone.
  int32_t Alive() const;

 private:
  struct Bound {
    engine::Ref<HeroEntity> hero;
    int handle = 0;
  };
  void Enter(Phase phase);

  PvpController* controller_;
  std::vector<Bound> fighters_;
  std::vector<HeroEntity*> deaths_;
  Phase phase_ = Phase::Ready;
  float readyTime_ = 0;
  float fightTime_ = 0;
};

}  // namespace kelvaris::testing
