/*
 * Joins the press animation with two sounds: a release plays through MNSound, a click through
 * MGSound while the press is still marked.
 */
#include "ui_kit/BtnScale2.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "framework/MGSound.h"
#include "framework/MNSound.h"
#include "ui_kit/BtnScaleBounce.h"

using engine::ui::PointerEventData;

void BtnScale2::Awake() {
  engine::ui::Button* btn = GetComponent<engine::ui::Button>();
  if (!btn) return;
  _btn = btn;
  engine::Transform* t = _scaleObj ? _scaleObj.get() : transform();
  _tsBtn = t;
  _vecScale = t->localScale();
}

bool BtnScale2::Greyed() const {
  const engine::ui::Button* b = _btn.get();
  // A missing Button does not count as greyed; the handlers go on and skip only the animation.
  return b && !b->interactable();
}

void BtnScale2::OnPointerDown(PointerEventData&) {
  if (Greyed()) return;
  _touchDown = true;
  if (_aniScale && _btn) btn_scale::Shrink(_tsBtn.get(), _vecScale);
}

void BtnScale2::OnPointerUp(PointerEventData& e) {
  if (Greyed()) return;
  if (MNSound* s = MNSound::ins.get(); s && !_soundOff) s->PlaySound("click", 1.5f);
  if (_touchDown) {
    // Cleared before the call, so OnPointerClick stays silent and only bounces. The click event
    // after it bounces again, restarting the animation.
    _touchDown = false;
    OnPointerClick(e);
  }
}

void BtnScale2::OnPointerClick(PointerEventData&) {
  if (Greyed()) return;
  if (MGSound* s = MGSound::instance.get(); s && !_soundOff && _touchDown) s->PlaySingleEff("click", 1.0f, false);
  if (_aniScale && _btn) btn_scale::Bounce(_tsBtn.get(), _vecScale);
}
