#pragma once
// The lobby panel that notes a currency amount received, with its title and icon; it closes itself
// 2.2 s after each showing.
//
//   PopupGetCurrency::Instance->Show(RewardType::PVP_TICKET, 10);  // ticket icon, its title, "x10"
#include <cstdint>

#include "data/player/RewardType.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Text;
}

class PopupGetCurrency : public engine::Component {
 public:
  // The lobby's panel, published by LobbyPopupManager when the scene is created; null outside the lobby.
  static inline engine::Ref<PopupGetCurrency> Instance;

  static constexpr float kShowSeconds = 2.2f;

  engine::Ref<engine::ui::Text> title;
  engine::Ref<engine::ui::Text> count;
  engine::Ref<engine::SceneObject> goldIcon;
  engine::Ref<engine::SceneObject> jewelIcon;
  engine::Ref<engine::SceneObject> scrollIcon;
  engine::Ref<engine::SceneObject> rbStoneIcon;
  engine::Ref<engine::SceneObject> petStoneIcon;
  engine::Ref<engine::SceneObject> eventTokenIcon;
  engine::Ref<engine::SceneObject> pvpTicketIcon;

  // Shows the notice: the type's title and icon, "x" + amount. A type that is no currency keeps the
  // previous title and shows no icon. Every call closes the panel 2.2 s after it.
  void Show(RewardType rewardType, int32_t amount);
};
