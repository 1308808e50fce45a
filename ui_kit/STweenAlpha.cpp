/*
 * Applies the base class's clock to an alpha: a play resets the clock, writes the start value and
 * then creates the tween that later updates read.
 */
#include "ui_kit/STweenAlpha.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

void STweenAlpha::Awake() { canvasGroup = GetComponent<engine::ui::CanvasGroup>(); }

void STweenAlpha::Restore() {
  STweenBase::Restore();
  SetValue(start);
}

void STweenAlpha::PlayTween() {
  STweenBase::PlayTween();
  // Needed when restoreBeforeStart is off, since the base then skips Restore.
  SetValue(start);
  // Must follow the base call, which resets the clock this value runs on.
  MakeValue();
}

void STweenAlpha::SetValue(float alphaValue) {
  if (engine::ui::CanvasGroup* cg = canvasGroup.get()) {
    cg->SetAlpha(alphaValue);
  } else if (engine::ui::Graphic* g = GetComponent<engine::ui::Graphic>()) {
    g->CrossFadeAlpha(alphaValue);
  }
}
