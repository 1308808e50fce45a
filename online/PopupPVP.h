#pragma once
// The arena's lobby screen: entry, modes, tier and the player's total PvP points.
#include <cstdint>

#include "engine/core/Component.h"

// pending: the arena lobby screen
class PopupPVP : public engine::Component {
 public:
  // Writes the total PvP points with thousands separators followed by "P".
  void RefreshTotalPoint() {
    // pending: the total-point label
    ++refreshTotalPointCount;
  }

  // ---- Pending: the refreshes asked, recorded until the screen is built
  int32_t refreshTotalPointCount = 0;
};
