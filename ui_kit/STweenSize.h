#pragma once
// Resizes its object's rect transform (size delta).
// Needs a rect transform, kept in rectFrame: see STweenSizeBase.
#include "engine/math/Vector2.h"
#include "ui_kit/STweenSizeBase.h"

class STweenSize : public STweenSizeBase<engine::Vector2> {
 protected:
  void UpdateValue(engine::Vector2 value) override;
};
