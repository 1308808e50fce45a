#pragma once
// Factors of one stat in the item stat formulas (normal, set or the unused third table).
#include "data/spec/GameMetaData.h"
#include "data/spec/eStats.h"

struct SpecItemFactorMetaData : GameMetaData {
  eStats stats = eStats::DamagePer;
  float constFactor = 0;
  float enhanceFactor = 0;
  float ultraEnhanceFactor = 0;

  KELVARIS_SERIAL(SpecItemFactorMetaData, KELVARIS_BASE(GameMetaData), KELVARIS_FIELD(stats, ByName),
                  KELVARIS_FIELD(constFactor), KELVARIS_FIELD(enhanceFactor), KELVARIS_FIELD(ultraEnhanceFactor))
};
