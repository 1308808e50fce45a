/*
 * Ties a body circle to the unit on its parent object and puts the circle on that unit's body
 * layer, at each enable and again from GetEntity while no unit is bound.
 */
#include "battle/units/HitColl.h"

#include "battle/units/BattleLayers.h"
#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/CircleCollider2D.h"

void HitColl::Awake() {
  _transform = transform();
  _coll = GetComponent<engine::CircleCollider2D>();
}

void HitColl::OnEnable() { Bind(); }

void HitColl::Bind() {
  engine::SceneObject* parent = gameObject()->parent();
  Entity* entity = parent ? parent->GetComponent<Entity>() : nullptr;
  if (!entity) return;
  _entity = entity;
  const int layer = BattleLayers::BodyLayer(entity->GetTeamType());
  // The lookup serves a Bind that runs before Awake has filled _coll, for example through an early
  // GetEntity.
  engine::CircleCollider2D* c = _coll ? _coll.get() : GetComponent<engine::CircleCollider2D>();
  // A negative layer leaves the circle on the one it has.
  if (c && layer >= 0) c->SetLayer(layer);
}

Entity* HitColl::GetEntity() {
  if (!_entity) Bind();
  return _entity.get();
}

const engine::CircleCollider2D* HitColl::Coll() const {
  if (const engine::CircleCollider2D* c = _coll.get()) return c;
  return GetComponent<engine::CircleCollider2D>();
}

engine::Vector2 HitColl::GetCollOffset() const {
  const engine::CircleCollider2D* c = Coll();
  return c ? c->offset() : engine::Vector2::zero();
}
