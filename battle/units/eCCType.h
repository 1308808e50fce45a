#pragma once
// Kinds of crowd control a hit can carry; only the stun acts.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class eCCType : int32_t {
  None = 0,
  Stun = 1,
  DotFire = 2,
  FreezingIce = 3,
  DotPoison = 4,
  Protect = 5,
  Slow = 6,
  ChainThunder = 7,
};
KELVARIS_ENUM_NAMES(eCCType, None, Stun, DotFire, FreezingIce, DotPoison, Protect, Slow, ChainThunder)
