#pragma once
// The refund of a legacy ultra-enhancement: each refunded item before and after, and the jewels
// refunded for it. Saved form only; the lists stay null until the refund is built.
#include <cstdint>
#include <optional>
#include <vector>

#include "data/player/ItemData.h"
#include "engine/serial/Fields.h"

struct CompensationEnhanceData {
  std::optional<std::vector<ItemData>> bi;
  std::optional<std::vector<ItemData>> ai;  // same order as bi
  std::optional<std::vector<int32_t>> jc;   // same order as bi
  bool hasShow = false;

  KELVARIS_SERIAL(CompensationEnhanceData, KELVARIS_FIELD(bi), KELVARIS_FIELD(ai), KELVARIS_FIELD(jc),
                  KELVARIS_FIELD(hasShow))
};
