#pragma once
// The lobby panel that notes a currency amount received, with its title and icon.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the reward popup
class PopupGetCurrency : public engine::Component {
 public:
  // The lobby's panel, published by LobbyPopupManager when the scene is created; null outside the lobby.
  static inline engine::Ref<PopupGetCurrency> Instance;
};
