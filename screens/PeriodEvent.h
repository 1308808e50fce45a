#pragma once
// The dated events' records, each made once on first use.
#include "screens/PeriodEventData.h"

class PeriodEvent {
 public:
  // The autumn event, 2020-10-14 00:00 to 2021-01-07 00:00 local time. The shops only test that it
  // exists: the running season and its end come from the player's data and the time keeper.
  static const PeriodEventData& HalloweenEventData();
};
