#pragma once
// The mode of an arena match.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class PvpType : int32_t { OneOnOne = 0, BattleRoyale = 1, Training = 2 };
KELVARIS_ENUM_NAMES(PvpType, OneOnOne, BattleRoyale, Training)
