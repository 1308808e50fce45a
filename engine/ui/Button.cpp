/*
 * Turns a left click or a submit event into onClick, both through the same check in Press.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::Press() {
  if (!IsActive() || !IsInteractable()) return;
  onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  Press();
}

void Button::OnSubmit(BaseEventData&) { Press(); }

}  // namespace engine::ui
