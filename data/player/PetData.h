#pragma once
// One pet in the saved form.
#include <cstdint>

#include "engine/serial/Fields.h"

struct PetData {
  int32_t _idx = 0;  // pet id
  int32_t _cnt = 0;  // copies toward the next level
  int32_t _lv = 0;   // 0: not owned yet

  KELVARIS_SERIAL(PetData, KELVARIS_FIELD(_idx), KELVARIS_FIELD(_cnt), KELVARIS_FIELD(_lv))
};
