#pragma once
// The knife fan of the knife-blades skill: a visual fan of blades that fly out one after another, fade
// and show their hit sparks. It deals no damage (the cast hits) and returns by its template's timed
// return (PushObject). It starts afresh every time its object is enabled.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
namespace render {
class SpriteRenderer;
class TrailRenderer;
}  // namespace render
}  // namespace engine

class AssassinKnifeBlades : public engine::Component {
 public:
  static constexpr float kStartY = 0.5f;
  static constexpr float kFadeTime = 0.1f;
  static constexpr float kTilt = 60.0f;  // about x

  // Hides every blade, then sends blade i out i × _delay2 s from now.
  void OnSkill();

  // A template of six blades returning to "FX_AssassinKnifeBlades" 1 s after each enable.
  static void Build(engine::SceneObject& root);

  engine::Ref<engine::Transform> _tsRoot;
  // One entry per blade, in the same order.
  std::vector<engine::Ref<engine::Transform>> _tsList;
  std::vector<engine::Ref<engine::render::SpriteRenderer>> _sprList;
  std::vector<engine::Ref<engine::SceneObject>> _goHitFx;
  std::vector<engine::Ref<engine::render::TrailRenderer>> _trailList;
  float _endPosY = 3.0f;   // local y where a blade stops
  float _speed = 0.15f;    // flight time of a blade
  float _delay2 = 0.01f;   // between two blades

 protected:
  void Awake() override;
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void Launch(size_t i);
  std::string tweenId_;
};
