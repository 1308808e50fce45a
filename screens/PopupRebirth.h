#pragma once
// The rebirth screen: rebirth levels, stones and the wing cells.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the rebirth screen
class PopupRebirth : public engine::Component {
 public:
  // The rebirth screen while it exists.
  static inline engine::Ref<PopupRebirth> ins;

  // Rebuilds the wing cells; the wing-8 buy button hides once wing 8 is owned.
  void Init() {
    // pending: the wing cells and the buy button
    ++initCount;
  }

  // ---- Pending: what the call above was asked, recorded until the rebirth screen is built
  int32_t initCount = 0;

 protected:
  void Awake() override { ins = this; }
};
