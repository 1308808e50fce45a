#pragma once
// Opens and closes an in-canvas panel with a 0.25 s fade of its canvas group on real time; a new
// request cancels the running fade. A panel without a canvas group is switched at once.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

class UIFade : public engine::Component {
 public:
  static constexpr float kFadeDuration = 0.25f;

  engine::Ref<engine::ui::CanvasGroup> _cg;

  void SetActiveFx(bool active);
  // The panel's fade when it has a UIFade, else the panel switched at once.
  static void SetActiveFx(engine::SceneObject& panel, bool active);
  std::string FadeId() const;

 protected:
  void Awake() override;
  bool WantsFrameCalls() const override { return false; }
};
