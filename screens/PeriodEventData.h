#pragma once
// One dated event: its kind and its run on the device's local clock.
#include "engine/time/DateTime.h"
#include "screens/PeriodEventType.h"

class PeriodEventData {
 public:
  PeriodEventType periodEventType = PeriodEventType::None;
  engine::DateTime startDateTime;
  engine::DateTime endDateTime;

  PeriodEventData(PeriodEventType type, engine::DateTime start, engine::DateTime end)
      : periodEventType(type), startDateTime(start), endDateTime(end) {}

  // Start ≤ the local now ≤ end.
  bool IsEventValidate() const;
};
