/*
 * Tracks whether a control is pressed, hovered, selected or disabled and tints its graphic to
 * match. The event handlers only update flags and then call EvaluateAndTransition, which reduces
 * the flags to one state and passes it to DoStateTransition. Since the state is worked out afresh
 * each time, events may arrive in different orders without leaving a stale tint.
 */
#include "engine/ui/Selectable.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Selectable::SetInteractable(bool value) {
  if (interactable_ == value) return;
  interactable_ = value;
  // A control that can no longer be used must not stay the event system's selected object.
  if (!value) {
    if (EventSystem* es = EventSystem::Find(); es && es->currentSelectedGameObject() == gameObject()) {
      es->SetSelectedGameObject(nullptr);
    }
  }
  EvaluateAndTransition();
}

bool Selectable::IsInteractable() const {
  return interactable_ && gameObject() && CanvasGroup::AllowsInteraction(*gameObject());
}

Image* Selectable::image() const { return dynamic_cast<Image*>(targetGraphic.get()); }

// The order of the tests is the priority: a disabled control looks disabled even while pressed,
// and a selected one keeps its selected colour under the pointer.
SelectionState Selectable::currentSelectionState() const {
  if (!IsInteractable()) return SelectionState::Disabled;
  if (pointerDown_) return SelectionState::Pressed;
  if (hasSelection_) return SelectionState::Selected;
  if (pointerInside_) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::Select() {
  if (EventSystem* es = EventSystem::Find()) es->SetSelectedGameObject(gameObject());
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  if (IsInteractable()) Select();
  // Recorded even when the control is not interactable; the disabled state still wins until that
  // changes.
  pointerDown_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  if (e.button != InputButton::Left) return;
  pointerDown_ = false;
  EvaluateAndTransition();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  pointerInside_ = true;
  EvaluateAndTransition();
}

void Selectable::OnPointerExit(PointerEventData&) {
  pointerInside_ = false;
  EvaluateAndTransition();
}

void Selectable::OnSelect(BaseEventData&) {
  hasSelection_ = true;
  EvaluateAndTransition();
}

void Selectable::OnDeselect(BaseEventData&) {
  hasSelection_ = false;
  EvaluateAndTransition();
}

void Selectable::OnMove(AxisEventData&) {}

void Selectable::Awake() {
  // A graphic assigned beforehand is kept.
  if (!targetGraphic) targetGraphic = Ref<Graphic>(gameObject()->GetComponent<Graphic>());
}

void Selectable::OnEnable() { EvaluateAndTransition(); }

// Clears the flags so that re-enabling does not bring back an old press or hover. The tint goes
// straight to normal, since evaluating the state would give the disabled colour for a
// non-interactable control.
void Selectable::OnDisable() {
  pointerInside_ = false;
  pointerDown_ = false;
  hasSelection_ = false;
  DoStateTransition(SelectionState::Normal);
}

// Only the colour tint is handled here; the other transitions leave the graphic alone. The target
// is looked up again on the same object if none is set.
void Selectable::DoStateTransition(SelectionState state) {
  if (transition != Transition::ColorTint) return;
  Graphic* g = targetGraphic.get();
  if (!g && gameObject()) g = gameObject()->GetComponent<Graphic>();
  if (!g) return;
  Color c = colors.normalColor;
  switch (state) {
    case SelectionState::Normal:
      c = colors.normalColor;
      break;
    case SelectionState::Highlighted:
      c = colors.highlightedColor;
      break;
    case SelectionState::Pressed:
      c = colors.pressedColor;
      break;
    case SelectionState::Selected:
      c = colors.selectedColor;
      break;
    case SelectionState::Disabled:
      c = colors.disabledColor;
      break;
  }
  g->CrossFadeColor(c * colors.colorMultiplier);
}

}  // namespace engine::ui
