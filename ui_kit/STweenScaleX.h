#pragma once
// Scales its object along x (y and z kept).
#include "ui_kit/STweenBase.h"

class STweenScaleX : public STweenBase<float> {
 public:
  void Restore() override;
  void PlayTween() override;

 protected:
  void UpdateValue(float value) override;
};
