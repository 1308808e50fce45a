#pragma once
// The level-up banner of the menu canvas (CvsInven::ShowLevelUp switches its object on): its letters
// appear one after another, hold, fade one after another, and the banner switches its own object off
// 2 (n - 1) × 0.15 + 2.1 s after it was enabled with n letters. Every enable starts it from the first
// letter. Visual only.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
namespace ui {
class Text;
}
}  // namespace engine

class FX_LevelUp : public engine::Component {
 public:
  static constexpr float kPopScale = 1.0f;
  static constexpr float kEndScale = 1.2f;
  static constexpr float kHold = 1.8f;      // after the last pop
  static constexpr float kOffAfter = 0.3f;  // after the last letter's fade starts

  // Runs at every enable: every letter hidden (node off, scale 0, white), then the pops.
  void Init();
  // The letters fade one after another; the object switches off once the last has faded.
  void FadeOut();

  // A banner under parent showing `letters`, one letter per node; its object starts switched off.
  static FX_LevelUp* Build(engine::SceneObject* parent, const std::string& letters);

  // One node and one text per letter, in reading order.
  std::vector<engine::Ref<engine::Transform>> _tsTextList;
  std::vector<engine::Ref<engine::ui::Text>> _txtMeshList;

 protected:
  void Awake() override;
  void OnEnable() override { Init(); }
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void PopLetter(size_t i);
  std::string tweenId_;
};
