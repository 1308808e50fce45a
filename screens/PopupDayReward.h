#pragma once
// The login board: an eight-day cycle of jewel rewards, opened by the time keeper at each new UTC day.
// Its claim is stored before anything else ("DAY_REWARD_PENDING" 1) and consumed in the frame of its
// grant, so a crash before the grant leaves the claim for the next start and one after it grants nothing
// twice.
//
//   board->Init();  // claim stored; once the HUD exists: fade in, the next day's jewels, the cells
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

class CellDayReward;

class PopupDayReward : public engine::Component {
 public:
  static constexpr int32_t kDays = 8;
  static constexpr int32_t kFlyingJewels = 5;
  // The last day of the cycle granted, 0..8 (absent before the first grant).
  static constexpr std::string_view kCountKey = "DAY_REWARD_CNT";
  // 1 while a board opening has not granted its day yet.
  static constexpr std::string_view kPendingKey = "DAY_REWARD_PENDING";

  // The jewels of days 1..8.
  std::array<int32_t, kDays> _gemCntList{50, 150, 200, 200, 400, 400, 500, 1000};
  // Days 1..8 in order.
  std::vector<engine::Ref<CellDayReward>> _cells;

  // Stores the claim, opens the board and, once the HUD exists, fades it in and grants the next day.
  void Init();

  // ---- Probe the time keeper's tests read: the openings asked
  int32_t initCount = 0;

 protected:
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  engine::Routine OpenWhenReady();
  void Grant();
  void DrawCells(int32_t granted);
};
