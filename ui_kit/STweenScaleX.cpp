/*
 * Writes the tween value to x of the local scale, reading the scale afresh so y and z stay.
 */
#include "ui_kit/STweenScaleX.h"

#include "engine/core/Transform.h"

void STweenScaleX::Restore() {
  STweenBase::Restore();
  UpdateValue(start);
}

void STweenScaleX::PlayTween() {
  STweenBase::PlayTween();
  MakeValue();
}

void STweenScaleX::UpdateValue(float value) {
  engine::Vector3 s = transform()->localScale();
  s.x = value;
  transform()->SetLocalScale(s);
}
