#pragma once
// Base of every table row of the spec document: the row's identifier.
#include <cstdint>

#include "engine/serial/Fields.h"

struct GameMetaData {
  int32_t id = 0;

  KELVARIS_SERIAL(GameMetaData, KELVARIS_FIELD(id))
};
