/*
 * Writes the tween value as local Euler angles, and writes start on a restore and before each
 * play.
 */
#include "ui_kit/STweenRotate.h"

#include "engine/core/Transform.h"

void STweenRotate::Restore() {
  STweenBase::Restore();
  UpdateValue(start);
}

void STweenRotate::PlayTween() {
  UpdateValue(start);
  STweenBase::PlayTween();
  MakeValue();
}

void STweenRotate::UpdateValue(engine::Vector3 value) { transform()->SetLocalEulerAngles(value); }
