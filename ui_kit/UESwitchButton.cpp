/*
 * Keeps one flag and shows one of two objects to match it, bringing both up to date at Start and
 * after every change made here.
 */
#include "ui_kit/UESwitchButton.h"

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

void UESwitchButton::Start() { UpdateObjects(); }

void UESwitchButton::OnPointerClick(engine::ui::PointerEventData&) {
  isOn = !isOn;
  // Listeners hear the new value before the objects change; UpdateObjects then reads isOn afresh.
  onSwitch.Invoke(isOn);
  UpdateObjects();
}

void UESwitchButton::SetOnOff(bool onOff) {
  isOn = onOff;
  UpdateObjects();
}

void UESwitchButton::UpdateObjects() {
  engine::SceneObject* on = enabledObj.get();
  engine::SceneObject* off = disabledObj.get();
  if (!on || !off) engine::Debug::LogWarning("UESwitchButton: on or off object missing");
  if (on) on->SetActive(isOn);
  if (off) off->SetActive(!isOn);
}
