/*
 * Counts frames in Update while the button is held; the press makes counter and interval equal, so
 * the next Update fires.
 */
#include "ui_kit/UEContinuativeButton.h"

#include <algorithm>

void UEContinuativeButton::OnPointerDown(engine::ui::PointerEventData& e) {
  Button::OnPointerDown(e);
  clickRate = MAX_CLICK_RATE;
  curClickRate = MAX_CLICK_RATE;
  onPressed = true;
}

void UEContinuativeButton::OnPointerUp(engine::ui::PointerEventData&) { onPressed = false; }

void UEContinuativeButton::OnPointerExit(engine::ui::PointerEventData&) { onPressed = false; }

void UEContinuativeButton::OnPointerClick(engine::ui::PointerEventData&) {}

void UEContinuativeButton::OnDisable() {
  Button::OnDisable();
  onPressed = false;
}

void UEContinuativeButton::Update() {
  if (!onPressed) return;
  // Exact comparison works because both values are small whole numbers. After the first firing the
  // interval is 10 and the counter 0, so ten counting frames pass before the next.
  if (curClickRate == clickRate) {
    onClick.Invoke();
    clickRate = std::max(clickRate - 2.0f, MIN_CLICK_RATE);
    curClickRate = 0.0f;
  } else {
    curClickRate += 1.0f;
  }
}
