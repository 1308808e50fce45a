/*
 * Registers a collider with the physics while it is enabled, and works out its layer and world
 * circle from the current object and transform on each call, so no cached copy has to be kept up
 * to date.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics2D.h"

namespace engine {

Collider2D::~Collider2D() {
  // Only reached registered when torn down outside the engine's destroy path: no callbacks then.
  if (world_) world_->Remove(this, false);
}

int Collider2D::layer() const {
  if (ownLayer_ >= 0) return ownLayer_;
  return gameObject() ? gameObject()->layer : 0;
}

Vector2 Collider2D::WorldCenter() const {
  const Transform* t = transform();
  if (!t) return offset_;
  Vector3 p = t->TransformPoint(Vector3(offset_.x, offset_.y, 0.0f));
  return {p.x, p.y};
}

float Collider2D::WorldRadius() const {
  const Transform* t = transform();
  if (!t) return radius_;
  Vector3 s = t->lossyScale();
  return radius_ * std::max(std::fabs(s.x), std::fabs(s.y));
}

void Collider2D::OnEnable() {
  Engine* e = Engine::Current();
  // Physics2D::Add sets world_, so a collider that is already registered is not added twice.
  if (!e || world_) return;
  e->System<Physics2D>().Add(this);
}

void Collider2D::OnDisable() {
  if (world_) world_->Remove(this);
}

}  // namespace engine
