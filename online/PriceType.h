#pragma once
// What a clan shop row is paid with.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class PriceType : int32_t { TIME = 0, JEWEL = 1, CASH = 2, GOLD = 3, FREE = 4 };
KELVARIS_ENUM_NAMES(PriceType, TIME, JEWEL, CASH, GOLD, FREE)
