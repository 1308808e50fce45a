/*
 * Keeps the record in a function-local static, so callers share one object.
 */
#include "screens/PeriodEvent.h"

const PeriodEventData& PeriodEvent::HalloweenEventData() {
  // The end is the first instant of 7 January, so the rest of that day is outside the run.
  static const PeriodEventData data(PeriodEventType::Halloween,
                                    engine::DateTime(2020, 10, 14, 0, 0, 0, 0, engine::DateTimeKind::Local),
                                    engine::DateTime(2021, 1, 7, 0, 0, 0, 0, engine::DateTimeKind::Local));
  return data;
}
