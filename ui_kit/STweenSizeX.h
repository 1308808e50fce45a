#pragma once
// Resizes the width of its object's rect transform (size delta; height kept).
// Needs a rect transform, kept in rectFrame: see STweenSizeBase.
#include "ui_kit/STweenSizeBase.h"

class STweenSizeX : public STweenSizeBase<float> {
 protected:
  void UpdateValue(float value) override;
};
