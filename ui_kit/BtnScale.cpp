/*
 * Records the rest scale on waking and hands it to the shared shrink and bounce, so repeated
 * presses do not drift. Click, exit, up and end of drag all lead to Release, where _touchDown
 * limits the sound to the first of them.
 */
#include "ui_kit/BtnScale.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "framework/MNSound.h"
#include "ui_kit/BtnScaleBounce.h"

using engine::ui::PointerEventData;

void BtnScale::Awake() {
  engine::ui::Button* btn = GetComponent<engine::ui::Button>();
  // Without a Button, _tsBtn is not set here, and Shrink and Bounce return at once on a null
  // transform.
  if (!btn) return;
  _btn = btn;
  engine::Transform* t = _scaleObj ? _scaleObj.get() : transform();
  _tsBtn = t;
  _vecScale = t->localScale();
}

void BtnScale::OnPointerDown(PointerEventData&) {
  _touchDown = true;
  if (_aniScale) btn_scale::Shrink(_tsBtn.get(), _vecScale);
}

// Runs for the release and again for the click: the sound plays once per press.
void BtnScale::Release() {
  if (engine::ui::Button* b = _btn.get(); b && !b->interactable()) return;
  if (_aniScale) btn_scale::Bounce(_tsBtn.get(), _vecScale);
  if (MNSound* s = MNSound::ins.get(); s && !_soundOff && _touchDown) s->PlaySound("click", 1.0f);
  _touchDown = false;
}

void BtnScale::OnPointerClick(PointerEventData&) { Release(); }
void BtnScale::OnPointerExit(PointerEventData&) { Release(); }
void BtnScale::OnPointerUp(PointerEventData&) { Release(); }
void BtnScale::OnEndDrag(PointerEventData&) { Release(); }
void BtnScale::OnDrag(PointerEventData&) {}
