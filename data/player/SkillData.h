#pragma once
// One skill in the saved form.
#include <cstdint>

#include "engine/serial/Fields.h"

struct SkillData {
  int32_t _lv = 0;      // 0: not owned yet
  int32_t _idx = 0;     // eSkillType number
  int32_t _cnt = 0;     // cards toward the next level
  int32_t _eqIdx = 0;   // slot 1..4 in preset 0; 0 or -1: not equipped there
  int32_t _eqIdx2 = 0;  // preset 1
  int32_t _eqIdx3 = 0;  // preset 2

  KELVARIS_SERIAL(SkillData, KELVARIS_FIELD(_lv), KELVARIS_FIELD(_idx), KELVARIS_FIELD(_cnt), KELVARIS_FIELD(_eqIdx),
                  KELVARIS_FIELD(_eqIdx2), KELVARIS_FIELD(_eqIdx3))
};
