#pragma once
// One arena match, played locally against generated opponents: made by the stage controller for a PvP
// stage and held in MNGame::pvpController while the match runs.
#include "flow/eStageType.h"
#include "online/PvpState.h"
#include "online/PvpType.h"

// pending: enrolment, count-in, match timer, death order and the match end
class PvpController {
 public:
  // The mode follows the stage type: PVPRoomMulti a battle royale, Training a training match, any other
  // type one against one. The match starts Ready.
  explicit PvpController(eStageType stageType)
      : pvpType_(stageType == eStageType::PVPRoomMulti ? PvpType::BattleRoyale
                 : stageType == eStageType::Training   ? PvpType::Training
                                                       : PvpType::OneOnOne) {
    // pending: the start point, the time limit and the lists
  }

  PvpType pvpType() const { return pvpType_; }
  PvpState pvpState() const { return pvpState_; }
  void SetState(PvpState state) {
    // pending: the camera follower's offset
    pvpState_ = state;
  }

 private:
  PvpType pvpType_;
  PvpState pvpState_ = PvpState::Ready;
};
