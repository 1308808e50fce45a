#pragma once
// Moves y of the anchored position (x kept); without a rect transform, y of the local position.
// The rect transform is looked up at creation and again at every play.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "ui_kit/STweenBase.h"

class STweenPositionY : public STweenBase<float> {
 public:
  engine::Ref<engine::RectTransform> rectT;

  void Restore() override;
  void PlayTween() override;
  float Value() const { return CurrentValue(); }

 protected:
  void Awake() override;
  void UpdateValue(float value) override;
};
