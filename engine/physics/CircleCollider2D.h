#pragma once
// A trigger circle: radius in the object's local space (see Collider2D).
#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
 public:
  float radius() const { return radius_; }
  // Negative or NaN radii read as 0.
  void SetRadius(float radius) { radius_ = radius > 0.0f ? radius : 0.0f; }
};

}  // namespace engine
