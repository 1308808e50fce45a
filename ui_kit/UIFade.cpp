/*
 * Fades a panel in or out through one tween per instance, named by FadeId. Opening activates the
 * object first and then raises alpha; closing lowers alpha and deactivates only on completion.
 */
#include "ui_kit/UIFade.h"

#include "engine/core/SceneObject.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/CanvasGroup.h"

using engine::ui::CanvasGroup;

void UIFade::Awake() { _cg = gameObject()->GetComponent<CanvasGroup>(); }

std::string UIFade::FadeId() const { return "UPGRADE_FADE" + std::to_string(GetInstanceID()); }

void UIFade::SetActiveFx(engine::SceneObject& panel, bool active) {
  if (auto* fade = panel.GetComponent<UIFade>()) {
    fade->SetActiveFx(active);
  } else {
    panel.SetActive(active);
  }
}

void UIFade::SetActiveFx(bool active) {
  const std::string id = FadeId();
  // Stops the running fade without completing it; otherwise an earlier close could still
  // deactivate a panel that has just been reopened.
  engine::tween::Kill(id, false);
  if (!_cg) _cg = gameObject()->GetComponent<CanvasGroup>();
  CanvasGroup* cg = _cg.get();
  if (!cg) {
    gameObject()->SetActive(active);
    return;
  }
  if (active) {
    gameObject()->SetActive(true);
    cg->SetAlpha(0.0f);
    engine::tween::FadeAlpha(cg, 1.0f, kFadeDuration).SetId(id).SetUpdate(true);
    return;
  }
  engine::Ref<UIFade> self(this);
  engine::tween::FadeAlpha(cg, 0.0f, kFadeDuration).SetId(id).SetUpdate(true).OnComplete([self] {
    UIFade* fade = self.get();
    if (!fade) return;
    // Back to full alpha, so a later plain SetActive(true) shows a visible panel.
    if (auto* group = fade->_cg.get()) group->SetAlpha(1.0f);
    fade->gameObject()->SetActive(false);
  });
}
