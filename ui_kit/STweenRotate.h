#pragma once
// Turns its object: the local rotation made from the value as Euler angles in degrees. The angles are
// interpolated one by one, so 0 to 360 on one axis is a full turn. A play first sets the start
// rotation, whatever restoreBeforeStart says.
#include "engine/math/Vector3.h"
#include "ui_kit/STweenBase.h"

class STweenRotate : public STweenBase<engine::Vector3> {
 public:
  void Restore() override;
  void PlayTween() override;

 protected:
  void UpdateValue(engine::Vector3 value) override;
};
