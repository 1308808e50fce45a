#pragma once
// The jewel pass's daily claim: 1000 jewels each day the pass runs, and once more at its end.
#include <cstdint>

#include "screens/DayPassClaim.h"

class PopupDayJewelReward : public DayPassClaim {
 public:
  static constexpr int32_t kJewels = 1000;

  PopupDayJewelReward() : DayPassClaim(kJewelClaimKey) {}

 protected:
  int32_t DaysLeft() const override;
  void Grant() override;
};
