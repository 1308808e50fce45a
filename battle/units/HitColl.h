#pragma once
// The body circle of a unit (its template's child "HitColl"): what opposing attack circles touch.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/physics/CircleCollider2D.h"

namespace engine {
class Transform;
}
class Entity;

// pending: binding the unit on the parent object and the layer of its side when enabled
class HitColl : public engine::Component {
 public:
  // The circle's offset from its object; zero without a circle.
  engine::Vector2 GetCollOffset() const {
    const engine::CircleCollider2D* c = Coll();
    return c ? c->offset() : engine::Vector2::zero();
  }

  engine::Ref<engine::Transform> _transform;
  engine::Ref<Entity> _entity;
  engine::Ref<engine::CircleCollider2D> _coll;

 protected:
  void Awake() override {
    _transform = transform();
    _coll = GetComponent<engine::CircleCollider2D>();
  }

 private:
  const engine::CircleCollider2D* Coll() const {
    if (const engine::CircleCollider2D* c = _coll.get()) return c;
    return GetComponent<engine::CircleCollider2D>();
  }
};
