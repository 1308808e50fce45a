#pragma once
// One arena tier: an inclusive point range (the last tier of the table is open-ended), its reward,
// win points, top-percentages at both ends, and what a generated opponent of the tier looks like.
#include <cstdint>

#include "data/spec/LocalizedMetaData.h"

struct SpecPvpMetaData : LocalizedMetaData {
  int32_t rank = 0;
  int32_t rankGrade = 0;  // shown as 4 - rankGrade; -1 for a tier without sub-grades
  int32_t minPoint = 0;
  int32_t maxPoint = 0;
  int32_t rewardJewelCnt = 0;
  int32_t winPoint = 0;
  float percentMin = 0;
  float percentMax = 0;
  int32_t probSkinDefault = 0;
  int32_t probSkinHuman = 0;
  int32_t statsAvg = 0;
  int32_t minItemLevel = 0;
  int32_t hpPer = 0;

  KELVARIS_SERIAL(SpecPvpMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(rank), KELVARIS_FIELD(rankGrade),
                  KELVARIS_FIELD(minPoint), KELVARIS_FIELD(maxPoint), KELVARIS_FIELD(rewardJewelCnt),
                  KELVARIS_FIELD(winPoint), KELVARIS_FIELD(percentMin), KELVARIS_FIELD(percentMax),
                  KELVARIS_FIELD(probSkinDefault), KELVARIS_FIELD(probSkinHuman), KELVARIS_FIELD(statsAvg),
                  KELVARIS_FIELD(minItemLevel), KELVARIS_FIELD(hpPer))
};
