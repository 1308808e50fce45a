#pragma once
// The press shrink and the bounce shared by the two scale behaviours, on the platform's tween library
// and real time.
#include "engine/math/Vector3.h"

namespace engine {
class Transform;
}

namespace btn_scale {
// To rest - 0.1 on each axis over 0.15 s.
void Shrink(engine::Transform* t, engine::Vector3 rest);
// Stops the transform's tweens, then rest + 0.15, rest - 0.1, rest, 0.1 s each.
void Bounce(engine::Transform* t, engine::Vector3 rest);
}  // namespace btn_scale
