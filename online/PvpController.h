#pragma once
// One arena match, played locally against generated opponents: made by the stage controller for a PvP
// stage and held in MNGame::pvpController while the match runs.
#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "flow/eStageType.h"
#include "online/PvpState.h"
#include "online/PvpType.h"

class AIEntity;
class EnemyEntity;
class HeroEntity;

class PvpController {
 public:
  // The companions of the fighter at start point i lean towards direction i: left, right, up, down.
  static constexpr std::array<engine::Vector3, 4> startPositionDirections{
      engine::Vector3(-1, 0, 0), engine::Vector3(1, 0, 0), engine::Vector3(0, 1, 0), engine::Vector3(0, -1, 0)};

  // The mode follows the stage type: PVPRoomMulti a battle royale (start point drawn from 0..3),
  // Training a training match, any other type one against one (start point 0 for both). The match
  // starts Ready.
  explicit PvpController(eStageType stageType);

  PvpType pvpType() const { return pvpType_; }
  PvpState pvpState() const { return pvpState_; }
  void SetState(PvpState state) {
    // pending: the camera follower's offset
    pvpState_ = state;
  }
  // The player's start point.
  int32_t PositionIndex = 0;

  // The result hand-off at the match end: the mode and the fighters, first dead first, winner last.
  std::function<void(PvpType, const std::vector<HeroEntity*>&)> OnShowResultPopup;

  // ---- Pending: the match itself (count-in, time limit, death order, result)
  // Enrols an opponent; a full field starts the count-in.
  void EnrollEntity(AIEntity* ai);
  // Enrols the training dummy; its hits count for the training total.
  void EnrollEntity(EnemyEntity* dummy);
  // A fighter died (bound to each fighter's OnDead).
  void OnEntityDead(HeroEntity* hero);
  // Ends the match: the controller leaves the stage controller, the lobby canvas comes back, the
  // monsters go and the stage ends as a clear. Until the match is built, only a give-up calls it.
  void SetPvpToFinished();

  // ---- Pending: what the calls above were given, recorded until the match is built
  std::vector<engine::Ref<AIEntity>> enrolledAi;
  engine::Ref<EnemyEntity> enrolledDummy;
  std::vector<engine::Ref<HeroEntity>> deadFighters;

 private:
  PvpType pvpType_;
  PvpState pvpState_ = PvpState::Ready;
};
