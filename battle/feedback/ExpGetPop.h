#pragma once
// A small self-closing popup telling how much experience was just gained: a title and "x" + amount. It
// opens with the kit's scale animation and starts closing 2 s of game time later, then destroys itself.
#include <cstdint>
#include <string_view>

#include "engine/core/Ref.h"
#include "ui_kit/UEPopup.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine

class ExpGetPop : public UEPopup {
 public:
  static constexpr std::string_view kPath = "Prefabs/UI/Popups/ExpGetPop";
  static constexpr float kShowSeconds = 2.0f;

  engine::Ref<engine::ui::Text> titleText;
  engine::Ref<engine::ui::Text> expAmountText;

  // A new popup showing amount; null when the template is missing. The caller keeps no reference.
  static ExpGetPop* ShowPop(int32_t amount);

  using UEPopup::Show;
  void Show(int32_t amount);

  // The template: a canvas, the body "Body" with its group, and below it the labels "Title" and "Amount".
  static void Build(engine::SceneObject& root);
  // Registers the template under kPath.
  static void RegisterPrefab();
};
