#pragma once
// The hero numbers stored in the user record's owned heroes and per-preset heroes.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class eHero : int32_t {
  Normal = 0,
  Furry = 1,
  Devil = 2,
  Woman = 3,
  Thor = 4,
  Anroid = 5,
  Samurai = 6,
  Cat = 7,
  Nata = 8,
};
KELVARIS_ENUM_NAMES(eHero, Normal, Furry, Devil, Woman, Thor, Anroid, Samurai, Cat, Nata)
