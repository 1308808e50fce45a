#pragma once
// How long a quest of the clan and season client runs.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class QuestTerm : int32_t {
  DAILY = 0,
  WEEKLY = 1,
  EVENT = 2,
  EVENT_ALL = 3,
  WEEKLY_EV = 4,
  CHALLENGE = 5,
  SEASON = 6,
};
KELVARIS_ENUM_NAMES(QuestTerm, DAILY, WEEKLY, EVENT, EVENT_ALL, WEEKLY_EV, CHALLENGE, SEASON)
