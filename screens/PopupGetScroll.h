#pragma once
// The lobby toast that shows how many enhance scrolls a reward gave.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

// pending: the reward popup
class PopupGetScroll : public engine::Component {
 public:
  // Shows the toast for that many scrolls (the caller grants them).
  void Init(int32_t cnt) {
    // pending: the fade in, the count and the fade out
    inits.push_back(cnt);
  }

  // ---- Pending: what the call above was asked, recorded until the toast is built
  std::vector<int32_t> inits;

 protected:
  bool WantsFrameCalls() const override { return false; }
};
