#pragma once
// One relic: its skill (below 0 when none), grade, and value1 (-1: the badge picture is the relic's own).
#include <cstdint>

#include "data/spec/LocalizedMetaData.h"

struct SpecRelicsMetaData : LocalizedMetaData {
  int32_t skillId = 0;
  int32_t grade = 0;
  int32_t value1 = 0;

  KELVARIS_SERIAL(SpecRelicsMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(skillId), KELVARIS_FIELD(grade),
                  KELVARIS_FIELD(value1))
};
