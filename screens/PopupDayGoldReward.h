#pragma once
// The ad-removal pass's daily claim: 322122547050 gold each day the pass runs, and once more at its end.
#include <cstdint>

#include "screens/DayPassClaim.h"

class PopupDayGoldReward : public DayPassClaim {
 public:
  static constexpr int64_t kGold = 322122547050;

  PopupDayGoldReward() : DayPassClaim(kGoldClaimKey) {}

  // "x" + the short text of the gold.
  engine::Ref<engine::ui::Text> _goldCnt;

 protected:
  int32_t DaysLeft() const override;
  void Grant() override;
  void Draw() override;
};
