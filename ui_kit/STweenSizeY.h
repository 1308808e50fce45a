#pragma once
// Resizes the height of its object's rect transform (size delta; width kept).
// Needs a rect transform, looked up at creation and again at every play: without one a play logs an
// error and the property stays as it is, while the clock still runs and completes.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "ui_kit/STweenBase.h"

class STweenSizeY : public STweenBase<float> {
 public:
  engine::Ref<engine::RectTransform> rectFrame;

  void Restore() override;
  void PlayTween() override;

 protected:
  void Awake() override;
  void UpdateValue(float value) override;
};
