/*
 * Compares clock ticks with an event's run, both ends included.
 */
#include "screens/PeriodEventData.h"

bool PeriodEventData::IsEventValidate() const {
  const int64_t now = engine::DateTime::Now().Ticks();
  return startDateTime.Ticks() <= now && now <= endDateTime.Ticks();
}
