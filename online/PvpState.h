#pragma once
// The phase of an arena match: placed and counting in, fighting, over.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class PvpState : int32_t { Ready = 0, Fight = 1, Finished = 2 };
KELVARIS_ENUM_NAMES(PvpState, Ready, Fight, Finished)
