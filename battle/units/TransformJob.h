#pragma once
// One walking step of a unit, run as a transform job over the unit's own transform: the transform moves
// at most _deltaTime x _moveSpeed along the straight line to _targetPos (all three coordinates), never
// past it.
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

struct TransformJob {
  float _deltaTime = 0.0f;  // seconds
  float _moveSpeed = 0.0f;  // units per second
  engine::Vector3 _targetPos;

  void Execute(int /*index*/, engine::Transform& transform) const {
    transform.SetPosition(engine::Vector3::MoveTowards(transform.position(), _targetPos, _deltaTime * _moveSpeed));
  }
};
