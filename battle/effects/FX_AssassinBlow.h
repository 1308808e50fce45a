#pragma once
// The blow's banner over the caster: its letters pop in one after another with a small camera shake
// each, hold, fade one after another, and the banner goes back to its pool — 2.75 s after it was
// enabled with four letters. Every enable starts it from the first letter. Visual only.
//
// A banner deactivated before its end (by anything else) gives up the rest of its run and goes back to
// the pool too, so a pooled copy is never lost.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
namespace render {
class TextMesh;
}
}  // namespace engine

class FX_AssassinBlow : public engine::Component {
 public:
  static constexpr std::string_view kPoolName = "FX_AssassinBlow";
  static constexpr float kPopScale = 0.4f;
  static constexpr float kEndScale = 0.2f;
  static constexpr float kHold = 0.8f;    // after the last pop
  static constexpr float kEndAt = 1.5f;   // after the fade-out starts
  static constexpr float kShakeTime = 0.12f;
  static constexpr float kShakeStrength = 0.15f;

  // Runs at every enable: every letter hidden (scale 0, white), then the pops.
  void Init();
  // The letters fade one after another; the banner returns to its pool kEndAt s from now.
  void FadeOut();

  // A template with one letter node per character of _str.
  static void Build(engine::SceneObject& root);

  // One node and one text per letter, in reading order.
  std::vector<engine::Ref<engine::Transform>> _tsTextList;
  std::vector<engine::Ref<engine::render::TextMesh>> _txtMeshList;
  std::string _str = "一撃必殺";

 protected:
  void Awake() override;
  void OnEnable() override { Init(); }
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void PopLetter(size_t i);
  void End();
  std::string tweenId_;
  bool running_ = false;  // between an enable and the end
};
