#pragma once
// Scales its object (local scale).
#include "engine/math/Vector3.h"
#include "ui_kit/STweenBase.h"

class STweenScale : public STweenBase<engine::Vector3> {
 public:
  void Restore() override;
  void PlayTween() override;
  // Exchanges start and end, for the next play.
  void Swap();

 protected:
  void UpdateValue(engine::Vector3 value) override;
};
