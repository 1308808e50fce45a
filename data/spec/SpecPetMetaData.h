/*
 * Holds a pet's table values as plain data, with no rules of its own; an unfilled row has grade 0,
 * outside 1..4, and is not visible.
 */
#pragma once
// One pet: grade 1..4, draw weight and visibility, effect values and display scales.
#include <cstdint>

#include "data/spec/LocalizedMetaData.h"

struct SpecPetMetaData : LocalizedMetaData {
  int32_t grade = 0;
  int32_t rarity = 0;
  bool visible = false;
  float baseValue = 0;
  float upValue = 0;
  float otherValue = 0;
  int32_t maxLv = 0;
  float scaleUi = 0;
  float scaleIngame = 0;
  float scaleFx = 0;

  // A field added above has to be named in this list too, after the base.
  KELVARIS_SERIAL(SpecPetMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(grade), KELVARIS_FIELD(rarity),
                  KELVARIS_FIELD(visible), KELVARIS_FIELD(baseValue), KELVARIS_FIELD(upValue),
                  KELVARIS_FIELD(otherValue), KELVARIS_FIELD(maxLv), KELVARIS_FIELD(scaleUi),
                  KELVARIS_FIELD(scaleIngame), KELVARIS_FIELD(scaleFx))
};
