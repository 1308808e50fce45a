#pragma once
// Resizes the height of its object's rect transform (size delta; width kept).
// Needs a rect transform, kept in rectFrame: see STweenSizeBase.
#include "ui_kit/STweenSizeBase.h"

class STweenSizeY : public STweenSizeBase<float> {
 protected:
  void UpdateValue(float value) override;
};
