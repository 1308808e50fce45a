#pragma once
// The pet screen.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: pet cells, levelling, equipping and the pet draw
class PopupPet : public engine::Component {
 public:
  // The pet screen while it exists.
  static inline engine::Ref<PopupPet> ins;

  // Redraws the pet-stone balance and the level-up buttons that depend on it.
  void RefreshPetStoneStateUI() {
    // pending: the redraw itself
    ++petStoneRefreshCount;
  }

  // ---- Pending: what the call above was asked, recorded until the pet screen is built
  int32_t petStoneRefreshCount = 0;

 protected:
  void Awake() override { ins = this; }
};
