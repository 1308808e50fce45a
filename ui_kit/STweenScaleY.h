#pragma once
// Scales its object along y (x and z kept).
#include "ui_kit/STweenBase.h"

class STweenScaleY : public STweenBase<float> {
 public:
  void Restore() override;
  void PlayTween() override;

 protected:
  void UpdateValue(float value) override;
};
