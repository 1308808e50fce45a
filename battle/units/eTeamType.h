#pragma once
// The side a battle unit fights on.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class eTeamType : int32_t {
  None = 0,
  My = 1,  // the player's side
  Enemy = 2,
  AI = 3,  // the arena opponent
};
KELVARIS_ENUM_NAMES(eTeamType, None, My, Enemy, AI)
