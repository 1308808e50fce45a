#pragma once
// Publishes the lobby scene's five reward popups in their static Instance fields, so any code reaches
// them without a scene reference.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class PopupGetItem;
class PopupGetPet;
class PopupGetRelics;
class PopupGetCurrency;
class PopupGetSkill;

class LobbyPopupManager : public engine::Component {
 public:
  // Scene references, set before the component is created. A field left null leaves its Instance null.
  engine::Ref<PopupGetItem> popupGetItem;
  engine::Ref<PopupGetPet> popupGetPet;
  engine::Ref<PopupGetRelics> popupGetRelics;
  engine::Ref<PopupGetCurrency> popupGetCurrency;
  engine::Ref<PopupGetSkill> popupGetSkill;

 protected:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }
};
