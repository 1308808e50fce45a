#pragma once
// Transform shortcuts of the tween library; each tween is bound to the transform it moves, so it ends
// silently when that object is destroyed. A null transform gives an inactive tween.
#include "engine/tween/Tween.h"

namespace engine {
class Transform;
}

namespace engine::tween {

enum class RotateMode : uint8_t {
  Shortest,   // the shorter way round to the end angle
  Beyond360,  // straight from the start angle to the end angle, whole turns included (0 to 720: two)
};

// World position.
Tween Move(Transform* t, Vector3 to, float duration);
Tween MoveX(Transform* t, float to, float duration);
Tween MoveY(Transform* t, float to, float duration);
Tween MoveZ(Transform* t, float to, float duration);
// Local position.
Tween LocalMove(Transform* t, Vector3 to, float duration);
Tween LocalMoveX(Transform* t, float to, float duration);
Tween LocalMoveY(Transform* t, float to, float duration);
Tween LocalMoveZ(Transform* t, float to, float duration);
// Local scale.
Tween Scale(Transform* t, Vector3 to, float duration);
Tween Scale(Transform* t, float uniform, float duration);
Tween ScaleX(Transform* t, float to, float duration);
Tween ScaleY(Transform* t, float to, float duration);
// The z angle in degrees, world or local; x and y keep the values they had at the start.
Tween RotateZ(Transform* t, float toDegrees, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotateZ(Transform* t, float toDegrees, float duration, RotateMode mode = RotateMode::Shortest);
// Hops to a local position: `jumps` arcs of `power` units above the straight line, the last landing on
// the end. The ease drives the whole jump, hops included.
Tween LocalJump(Transform* t, Vector3 to, float power, int jumps, float duration);

}  // namespace engine::tween
