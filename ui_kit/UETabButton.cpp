/*
 * Turns a click into an event carrying the index, leaving isSelected alone, and shows one of two
 * objects from that flag at Start and on SetSelected.
 */
#include "ui_kit/UETabButton.h"

#include "engine/core/SceneObject.h"

void UETabButton::Start() { UpdateObjects(); }

void UETabButton::OnPointerClick(engine::ui::PointerEventData&) { onTab.Invoke(index); }

void UETabButton::SetSelected(bool selected) {
  isSelected = selected;
  UpdateObjects();
}

void UETabButton::UpdateObjects() {
  if (engine::SceneObject* on = enabledObj.get()) on->SetActive(isSelected);
  if (engine::SceneObject* off = disabledObj.get()) off->SetActive(!isSelected);
}
