#pragma once
// The post box screen: the mail the server holds for the player and their rewards.
#include <cstdint>

#include "engine/core/Component.h"

// pending: the post box screen
class PopupPostBox : public engine::Component {
 public:
  // Opens the post box.
  void Show() {
    // pending: the mail list from the server; meanwhile the opening is recorded
    ++showCount;
  }

  // ---- Pending: the openings asked, recorded until the screen is built
  int32_t showCount = 0;

 protected:
  bool WantsFrameCalls() const override { return false; }
};
