/*
 * Writes a Vector3 tween value to the object's position, and on a restore puts the start value
 * back.
 */
#include "ui_kit/STweenPosition.h"

void STweenPosition::Awake() { rectT = gameObject()->rectTransform(); }

void STweenPosition::Restore() {
  STweenBase::Restore();
  UpdateValue(start);
}

void STweenPosition::PlayTween() {
  STweenBase::PlayTween();
  rectT = gameObject()->rectTransform();
  MakeValue();
}

void STweenPosition::UpdateValue(engine::Vector3 value) {
  if (engine::RectTransform* rt = rectT.get()) {
    rt->SetAnchoredPosition({value.x, value.y});
    // Read after the anchored write, so that writing z back does not undo the new x and y.
    engine::Vector3 local = rt->localPosition();
    local.z = value.z;
    rt->SetLocalPosition(local);
  } else {
    transform()->SetLocalPosition(value);
  }
}
