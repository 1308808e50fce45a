#pragma once
// One row of the equipment draw: the grade it gives and its weight (tickets in the draw).
#include <cstdint>

#include "data/spec/GameMetaData.h"

struct SpecGachaItemMetaData : GameMetaData {
  int32_t grade = 0;
  int32_t rarity = 0;

  KELVARIS_SERIAL(SpecGachaItemMetaData, KELVARIS_BASE(GameMetaData), KELVARIS_FIELD(grade), KELVARIS_FIELD(rarity))
};
