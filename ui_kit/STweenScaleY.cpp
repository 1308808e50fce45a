/*
 * Writes the tween value to y of the local scale, reading the scale afresh so x and z stay.
 */
#include "ui_kit/STweenScaleY.h"

#include "engine/core/Transform.h"

void STweenScaleY::Restore() {
  STweenBase::Restore();
  UpdateValue(start);
}

void STweenScaleY::PlayTween() {
  STweenBase::PlayTween();
  MakeValue();
}

void STweenScaleY::UpdateValue(float value) {
  engine::Vector3 s = transform()->localScale();
  s.y = value;
  transform()->SetLocalScale(s);
}
