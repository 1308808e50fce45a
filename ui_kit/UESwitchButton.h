#pragma once
// An on/off switch: a click flips it and tells the listeners; SetOnOff sets it quietly.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/EventHandlers.h"

using UESwitchEvent = engine::Event<bool>;

class UESwitchButton : public engine::Component, public engine::ui::IPointerClickHandler {
 public:
  engine::Ref<engine::SceneObject> enabledObj;
  engine::Ref<engine::SceneObject> disabledObj;
  UESwitchEvent onSwitch;
  bool isOn = false;

  bool IsOn() const { return isOn; }
  void SetOnOff(bool onOff);

  void OnPointerClick(engine::ui::PointerEventData& e) override;

 protected:
  void Start() override;

 private:
  void UpdateObjects();
};
