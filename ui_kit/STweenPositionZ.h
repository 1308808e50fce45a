#pragma once
// Moves z of the anchored position (the local z; x and y kept); without a rect transform, z of the
// local position. The rect transform is looked up at creation and again at every play.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "ui_kit/STweenBase.h"

class STweenPositionZ : public STweenBase<float> {
 public:
  engine::Ref<engine::RectTransform> rectT;

  void Restore() override;
  void PlayTween() override;
  float Value() const { return CurrentValue(); }

 protected:
  void Awake() override;
  void UpdateValue(float value) override;
};
