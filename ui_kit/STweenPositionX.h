#pragma once
// Moves x of the anchored position (y kept); without a rect transform, x of the local position.
// The rect transform is looked up at creation and again at every play. Off real time it advances by
// the scaled frame time (the engine keeps no smoothed frame time).
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "ui_kit/STweenBase.h"

class STweenPositionX : public STweenBase<float> {
 public:
  engine::Ref<engine::RectTransform> rectT;

  void Restore() override;
  void PlayTween() override;
  float Value() const { return CurrentValue(); }

 protected:
  void Awake() override;
  void UpdateValue(float value) override;
};
