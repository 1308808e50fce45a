#pragma once
// A visual fire spear: it faces its target once and then flies straight along its facing. It deals no
// damage and has no end of its own; its template gives it back to the pool by a timed return.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class Entity;

class FX_FireSpear : public engine::Component {
 public:
  static constexpr std::string_view kPoolName = "FX_FireSpear";
  static constexpr float kLife = 1.0f;
  // The template: the spear and its timed return.
  static void Build(engine::SceneObject& root);

  // entity is not read.
  void Init(Entity* entity, Entity* target);
  void UpdateMove();

  engine::Ref<engine::Transform> _transform;
  float _moveSpeed = 37.0f;

 protected:
  void Awake() override { _transform = transform(); }
  void Update() override { UpdateMove(); }
};
