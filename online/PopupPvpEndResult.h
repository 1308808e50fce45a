#pragma once
// The arena's season-end panel: shown by the time keeper when a season has run out, it grants the tier's
// season jewels, resets the arena points and sets the new-tier flag.
#include <cstdint>

#include "engine/core/Component.h"

// pending: the season reward, the point reset and the tier texts
class PopupPvpEndResult : public engine::Component {
 public:
  // ---- Pending: the showings, recorded until the panel is built
  int32_t shownCount = 0;

 protected:
  void OnEnable() override {
    // pending: the tier's season jewels, the point reset and the new-tier flag
    ++shownCount;
  }
};
