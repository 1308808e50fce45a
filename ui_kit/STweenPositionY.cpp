/*
 * Writes a float tween value to y of the object's position, and on a restore puts the start value
 * back.
 */
#include "ui_kit/STweenPositionY.h"

void STweenPositionY::Awake() { rectT = gameObject()->rectTransform(); }

void STweenPositionY::Restore() {
  STweenBase::Restore();
  UpdateValue(start);
}

void STweenPositionY::PlayTween() {
  STweenBase::PlayTween();
  rectT = gameObject()->rectTransform();
  MakeValue();
}

void STweenPositionY::UpdateValue(float value) {
  if (engine::RectTransform* rt = rectT.get()) {
    rt->SetAnchoredPosition({rt->anchoredPosition().x, value});
  } else {
    // Read afresh at each write, so x and z moved by other code are kept.
    engine::Vector3 p = transform()->localPosition();
    p.y = value;
    transform()->SetLocalPosition(p);
  }
}
