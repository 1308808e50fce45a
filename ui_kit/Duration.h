#pragma once
#include <cstdint>

// How long a toast stays; the value is the hold-time factor.
enum class Duration : int32_t {
  SHORT = 0,
  NORMAL = 2,
  LONG = 5,
};
