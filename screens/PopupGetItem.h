#pragma once
// The lobby panel that reveals the equipment a draw gave.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the reward popup
class PopupGetItem : public engine::Component {
 public:
  // The lobby's panel, published by LobbyPopupManager when the scene is created; null outside the lobby.
  static inline engine::Ref<PopupGetItem> Instance;

  // Creates, stores and reveals cnt random items (set items too when asked).
  void CreateRandomItem(int32_t cnt, bool includeSetItem) {
    // pending: the draw, the storing and the reveal
    draws.push_back({cnt, includeSetItem});
  }

  // ---- Pending: what the call above was asked, recorded until the reveal is built
  struct Draw {
    int32_t cnt = 0;
    bool includeSetItem = false;
  };
  std::vector<Draw> draws;
};
