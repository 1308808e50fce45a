#pragma once
// Tints the UI graphic on its object; without one, its sprite renderer; with neither, it writes
// nothing but still runs and completes. Both are found before the first frame, so a play on the
// object's first enable writes from the first per-frame step on.
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "ui_kit/STweenBase.h"

namespace engine::ui {
class Graphic;
}
namespace engine::render {
class SpriteRenderer;
}

class STweenColor : public STweenBase<engine::Color> {
 public:
  engine::Ref<engine::ui::Graphic> graphic;
  engine::Ref<engine::render::SpriteRenderer> renderer;

  void Restore() override;
  void PlayTween() override;
  void SetValue(engine::Color color);
  engine::Color Value() const { return CurrentValue(); }

 protected:
  void Start() override;
  void UpdateValue(engine::Color value) override { SetValue(value); }
};
