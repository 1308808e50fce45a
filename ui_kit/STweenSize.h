#pragma once
// Resizes its object's rect transform (size delta).
// Needs a rect transform, looked up at creation and again at every play: without one a play logs an
// error and the property stays as it is, while the clock still runs and completes.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "ui_kit/STweenBase.h"

class STweenSize : public STweenBase<engine::Vector2> {
 public:
  engine::Ref<engine::RectTransform> rectFrame;

  void Restore() override;
  void PlayTween() override;

 protected:
  void Awake() override;
  void UpdateValue(engine::Vector2 value) override;
};
