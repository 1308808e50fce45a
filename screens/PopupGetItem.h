#pragma once
// The lobby panel that reveals the equipment a draw gave.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the reward popup
class PopupGetItem : public engine::Component {
 public:
  // The lobby's panel, published by LobbyPopupManager when the scene is created; null outside the lobby.
  static inline engine::Ref<PopupGetItem> Instance;
};
