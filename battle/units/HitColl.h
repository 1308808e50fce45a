#pragma once
// The body circle of a unit (its template's child "HitColl"): what opposing attack circles touch. When
// enabled it binds the unit on its parent object and takes the body layer of that unit's side
// (BattleLayers; a unit of team None keeps the template's layer).
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

namespace engine {
class CircleCollider2D;
class Transform;
}  // namespace engine
class Entity;

class HitColl : public engine::Component {
 public:
  // The circle's offset from its object; zero without a circle.
  engine::Vector2 GetCollOffset() const;
  // The unit this body belongs to; bound again from the parent when it was not there at the last enable.
  Entity* GetEntity();

  engine::Ref<engine::Transform> _transform;
  engine::Ref<Entity> _entity;
  engine::Ref<engine::CircleCollider2D> _coll;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  const engine::CircleCollider2D* Coll() const;
  void Bind();
};
