/*
 * Names two axes, horizontal and vertical, with fixed 32-bit integer values.
 */
#pragma once
#include <cstdint>

enum class SnapDirection : int32_t {
  Horizontal = 0,
  Vertical = 1,
};
