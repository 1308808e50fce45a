/*
 * Writes a float tween value to x of the object's position, and on a restore puts the start value
 * back.
 */
#include "ui_kit/STweenPositionX.h"

void STweenPositionX::Awake() { rectT = gameObject()->rectTransform(); }

void STweenPositionX::Restore() {
  STweenBase::Restore();
  UpdateValue(start);
}

void STweenPositionX::PlayTween() {
  STweenBase::PlayTween();
  rectT = gameObject()->rectTransform();
  MakeValue();
}

void STweenPositionX::UpdateValue(float value) {
  if (engine::RectTransform* rt = rectT.get()) {
    rt->SetAnchoredPosition({value, rt->anchoredPosition().y});
  } else {
    // Read afresh at each write, so y and z moved by other code are kept.
    engine::Vector3 p = transform()->localPosition();
    p.x = value;
    transform()->SetLocalPosition(p);
  }
}
