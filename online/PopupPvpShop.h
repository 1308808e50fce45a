#pragma once
// The arena's shop: grade-4 items at level 100, each bought for total PvP points through the item
// detail panel.
#include <cstdint>

#include "engine/core/Component.h"

// pending: the shop's item cells and its point label
class PopupPvpShop : public engine::Component {
 public:
  // Writes the total PvP points with thousands separators followed by "P".
  void RefreshPoint() {
    // pending: the point label
    ++refreshPointCount;
  }

  // ---- Pending: the refreshes asked, recorded until the shop is built
  int32_t refreshPointCount = 0;
};
