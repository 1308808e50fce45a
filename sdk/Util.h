#pragma once
// The studio SDK's static utilities.
#include <cstdint>

#include "engine/num/Num.h"

namespace Zandrel {

// pending: resource loading by name and the app launch counter
class Util {
 public:
  // Truncated toward zero; NaN and values outside the 32-bit range give the minimum value.
  static int32_t ToInt(float value) { return engine::num::ToInt32(static_cast<double>(value)); }
};

}  // namespace Zandrel
