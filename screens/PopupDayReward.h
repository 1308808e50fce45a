#pragma once
// The login board: an eight-day cycle of jewel rewards, opened by the time keeper at each new UTC day.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the login board, its day cells and the day's jewels
class PopupDayReward : public engine::Component {
 public:
  // Opens the board and grants the next day (the board keeps its day in "DAY_REWARD_CNT").
  void Init() {
    // pending: the board, its day and the jewels once the HUD exists
    ++initCount;
  }

  // ---- Pending: the openings asked, recorded until the board is built
  int32_t initCount = 0;
};
