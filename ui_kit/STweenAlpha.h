#pragma once
// Fades the canvas group on its object (found at creation); without one, the alpha its graphic is
// rendered with (found at every write); with neither, it writes nothing but still runs and completes.
#include "engine/core/Ref.h"
#include "ui_kit/STweenBase.h"

namespace engine::ui {
class CanvasGroup;
}

class STweenAlpha : public STweenBase<float> {
 public:
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  void Restore() override;
  void PlayTween() override;
  void SetValue(float alphaValue);
  float Value() const { return CurrentValue(); }

 protected:
  void Awake() override;
  void UpdateValue(float value) override { SetValue(value); }
};
