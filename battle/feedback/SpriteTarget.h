#pragma once
// The scene's target marker: follows the current target of one unit set in the scene and sits on that
// target's HP bar; hidden while the unit has no target, is dead or switched off. Refreshed every 0.02 s of
// game time by its own routine, started at creation. Published in SpriteTarget::ins.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class Entity;

class SpriteTarget : public engine::Component {
 public:
  static constexpr float kRefreshInterval = 0.02f;
  static inline engine::Ref<SpriteTarget> ins;

  void RefreshTarget();

  engine::Ref<engine::SceneObject> _goRoot;  // the visible marker
  engine::Ref<engine::Transform> _transform;
  engine::Ref<Entity> _entity;  // the unit whose target is marked (a scene value)

 protected:
  void Awake() override;

 private:
  engine::Routine RefreshLoop();
};
