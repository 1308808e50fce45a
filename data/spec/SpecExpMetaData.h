#pragma once
// Experience of one player level: needed to advance from it, and granted by the experience stage.
// expDgn is carried; nothing reads it.
#include <cstdint>

#include "data/spec/GameMetaData.h"

struct SpecExpMetaData : GameMetaData {
  int32_t lv = 0;
  int32_t exp = 0;
  int32_t expDgn = 0;
  int32_t expDgnClr = 0;

  KELVARIS_SERIAL(SpecExpMetaData, KELVARIS_BASE(GameMetaData), KELVARIS_FIELD(lv), KELVARIS_FIELD(exp),
                  KELVARIS_FIELD(expDgn), KELVARIS_FIELD(expDgnClr))
};
