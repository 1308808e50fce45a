#pragma once
// Opens or closes an in-canvas panel with its UIFade when it has one, else at once; nothing for none.
#include "engine/core/SceneObject.h"
#include "ui_kit/UIFade.h"

namespace kelvaris::screens {

inline void FadePanel(engine::SceneObject* panel, bool shown) {
  if (!panel) return;
  if (UIFade* fade = panel->GetComponent<UIFade>()) {
    fade->SetActiveFx(shown);
  } else {
    panel->SetActive(shown);
  }
}

}  // namespace kelvaris::screens
