#pragma once
// What kind of battle unit an object is.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class eUnitType : int32_t {
  Unit = 0,
  Skill = 1,   // summoned by a skill
  EndPos = 2,  // the invisible end-of-stage marker
  Boss = 3,
  Hero = 4,  // the player's hero and the arena opponent
};
KELVARIS_ENUM_NAMES(eUnitType, Unit, Skill, EndPos, Boss, Hero)
