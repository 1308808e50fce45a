#pragma once
// The size asked of a new banner.
#include <cstdint>

namespace Zandrel {

enum class BannerSize : int32_t { _320x50 = 0, _300x250 = 1, _468x60 = 2, _728x90 = 3, Smart = 4 };

}  // namespace Zandrel
