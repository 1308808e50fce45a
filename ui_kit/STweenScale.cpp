/*
 * Writes the tween value to the object's local scale; a restore writes start.
 */
#include "ui_kit/STweenScale.h"

#include <utility>

#include "engine/core/Transform.h"

void STweenScale::Restore() {
  STweenBase::Restore();
  UpdateValue(start);
}

void STweenScale::PlayTween() {
  STweenBase::PlayTween();
  MakeValue();
}

// Writes no scale itself, so the object keeps its size until the next write.
void STweenScale::Swap() { std::swap(start, end); }

void STweenScale::UpdateValue(engine::Vector3 value) { transform()->SetLocalScale(value); }
