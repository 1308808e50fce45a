#pragma once
// The position asked of a new banner.
#include <cstdint>

namespace Zandrel {

enum class BannerPosition : int32_t {
  Top = 0,
  Bottom = 1,
  TopLeft = 2,
  TopRight = 3,
  BottomLeft = 4,
  BottomRight = 5,
  Center = 6
};

}  // namespace Zandrel
