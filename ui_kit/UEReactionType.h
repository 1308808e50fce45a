/*
 * Fixes reaction kinds to 32-bit numbers, which jump from 1 to 11.
 */
#pragma once
#include <cstdint>

enum class UEReactionType : int32_t {
  None = 0,
  Jelly = 1,
  Punch = 11,
};
