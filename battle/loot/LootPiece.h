#pragma once
// The flight fields every loot piece carries: its template values and the state of the current flight.
#include "engine/core/Ref.h"

namespace engine {
class Transform;
}

struct LootPiece {
  // Template values: forward speed (units per second), turn rate (degrees per second; 0 or less never turns)
  // and the time-out after set-up (the menu gold and jewel pieces use a fixed 4.5 s and never read it).
  float _moveSpeed = 0.0f;
  float _angle = 0.0f;
  float _duration = 0.0f;
  engine::Ref<engine::Transform> _transform;
  // Homing flight under way.
  bool _update = false;

  float GetHomingAngle() const { return _angle; }
};
