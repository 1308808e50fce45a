#pragma once
// One relic in the saved form.
#include <cstdint>

#include "engine/serial/Fields.h"

struct RelicsData {
  int32_t _idx = 0;  // relic id
  int32_t _cnt = 0;  // copies toward the next level
  int32_t _lv = 0;   // 0: not owned yet

  KELVARIS_SERIAL(RelicsData, KELVARIS_FIELD(_idx), KELVARIS_FIELD(_cnt), KELVARIS_FIELD(_lv))
};
