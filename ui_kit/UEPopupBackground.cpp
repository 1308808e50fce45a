/*
 * Fades the dark layer with one tween, which Show aims at alphaValue and Hide at 0. Each takes
 * half the given duration, 0.1 s for 0.2. Update moves the tween on, and its completion switches
 * the canvas group's input blocking on or off.
 */
#include "ui_kit/UEPopupBackground.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/ui/CanvasGroup.h"

using engine::ui::CanvasGroup;

void UEPopupBackground::Show(float tweenDuration) {
  canvasGroup = gameObject()->GetComponent<CanvasGroup>();
  // Set to 0 before activation, so the layer does not first appear at its old alpha.
  if (auto* cg = canvasGroup.get()) cg->SetAlpha(0.0f);
  gameObject()->SetActive(true);
  alphaTweener.Reset(tweenDuration * 0.5f, &EasingObject::LinearEasing,
                     [this](const Params& p) { OnCompleteShow(p); });
  alphaTweenValue = alphaTweener.CreateTween(0.0f, alphaValue);
}

void UEPopupBackground::Hide(float tweenDuration) {
  alphaTweener.Reset(tweenDuration * 0.5f, &EasingObject::LinearEasing,
                     [this](const Params& p) { OnCompleteHide(p); });
  alphaTweenValue = alphaTweener.CreateTween(alphaValue, 0.0f);
}

// A layer without a canvas group still runs its clock; it just has nothing to write to.
void UEPopupBackground::OnCompleteShow(const Params&) {
  if (auto* cg = canvasGroup.get()) {
    cg->SetBlocksRaycasts(true);
    cg->SetInteractable(true);
  }
}

void UEPopupBackground::OnCompleteHide(const Params&) {
  if (auto* cg = canvasGroup.get()) {
    cg->SetBlocksRaycasts(false);
    cg->SetInteractable(false);
  }
}

void UEPopupBackground::Update() {
  if (alphaTweener.Completed()) return;
  alphaTweener.Update(engine::Time::unscaledDeltaTime());
  // Completed was asked before the step, so the final value is still written.
  if (auto* cg = canvasGroup.get()) cg->SetAlpha(alphaTweenValue.Value());
}
