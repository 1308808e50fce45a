#include "ui_kit/STweenPositionZ.h"

void STweenPositionZ::Awake() { rectT = gameObject()->rectTransform(); }

void STweenPositionZ::Restore() {
  STweenBase::Restore();
  UpdateValue(start);
}

void STweenPositionZ::PlayTween() {
  STweenBase::PlayTween();
  rectT = gameObject()->rectTransform();
  MakeValue();
}

// The anchored position's z is the local z, on a rect transform or not.
void STweenPositionZ::UpdateValue(float value) {
  engine::Transform* t = rectT ? rectT.get() : transform();
  engine::Vector3 p = t->localPosition();
  p.z = value;
  t->SetLocalPosition(p);
}
