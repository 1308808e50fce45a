#pragma once
// The floating-message panel, kept in MNObjectPool under "CvsSimpleAleart": it fades in, waits, rises
// and fades out on real time, without blocking input, then goes back to the pool.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Transform;
namespace ui {
class CanvasGroup;
class Text;
}  // namespace ui
}  // namespace engine

class CvsSimpleAleart : public engine::Component {
 public:
  static constexpr const char* kPoolKey = "CvsSimpleAleart";

  // The message's background, which moves.
  engine::Ref<engine::Transform> _tsImgBg;
  // The panel's group, which fades.
  engine::Ref<engine::ui::CanvasGroup> _cg;
  engine::Ref<engine::ui::Text> _txtDesc;

  void SetText(std::string txt);
  // Background at (0, addPosY, 0); alpha 0 to 1 in 0.35 s; after delay + 0.95 s the background rises 100
  // units in 0.55 s while the alpha falls to 0 in 0.5 s; then back to the pool. A message lives
  // delay + 1.5 s.
  void Init(float addPosY, float delay);

  // The panel's template: a canvas with its group and a background "ImgBg" holding the label "TxtDesc".
  static void Build(engine::SceneObject& root);
  // Registers the template under the pool key, so a pool entry without a template finds it.
  static void RegisterPrefab();
};
