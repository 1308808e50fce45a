#pragma once
// A quest row to complete, or a reward row.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class QuestType : int32_t { QUEST = 0, REWARD = 1 };
KELVARIS_ENUM_NAMES(QuestType, QUEST, REWARD)
