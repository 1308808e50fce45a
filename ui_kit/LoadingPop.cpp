/*
 * The shared instance is the gate: ShowPopup returns early while it is set, and leaves it null
 * when no overlay could be made.
 */
#include "ui_kit/LoadingPop.h"

void LoadingPop::ShowPopup() {
  if (instance) return;
  auto* pop = GetInstantiateComponent<LoadingPop>(kPath);
  if (!pop) return;
  instance = pop;
  pop->Show();
}

void LoadingPop::HidePopup() {
  if (auto* pop = instance.get()) {
    // Cleared before Hide, so a ShowPopup made while the overlay hides gets a new one.
    instance = nullptr;
    pop->Hide();
  }
}

void LoadingPop::Show() { UEPopup::Show(DEFAULT_TWEEN_DURATION, false); }

void LoadingPop::Hide() { UEPopup::Hide(DEFAULT_TWEEN_DURATION, false); }
