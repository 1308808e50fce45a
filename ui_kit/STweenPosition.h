#pragma once
// Moves the anchored position of its object's rect transform (x, y and the local z); without one, the
// local position. The rect transform is looked up at creation and again at every play.
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "ui_kit/STweenBase.h"

class STweenPosition : public STweenBase<engine::Vector3> {
 public:
  engine::Ref<engine::RectTransform> rectT;

  void Restore() override;
  void PlayTween() override;
  engine::Vector3 Value() const { return CurrentValue(); }

 protected:
  void Awake() override;
  void UpdateValue(engine::Vector3 value) override;
};
