#pragma once
// One mail of the earlier edition's post box.
#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

struct PostData {
  int32_t id = 0;
  std::string message;
  int32_t item_idx = 0;
  int32_t item_count = 0;

  KELVARIS_SERIAL(PostData, ExactKeys, KELVARIS_FIELD(id), KELVARIS_FIELD(message), KELVARIS_FIELD(item_idx),
                  KELVARIS_FIELD(item_count))
};
