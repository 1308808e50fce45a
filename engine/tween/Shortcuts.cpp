/*
 * Builds tweens that move, scale or rotate a transform. Position and scale go through generic
 * getter and setter tweens, chosen at compile time by a pair of Transform member functions. Z
 * rotation and jumps need state of their own, so they use drivers: the tween system calls Capture
 * once when playback begins, then Apply with the eased fraction. Each tween is given the transform
 * as its target, which is what lets drivers and lambdas hold a plain pointer to it.
 */
#include "engine/tween/Shortcuts.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TweenSystem.h"

namespace engine::tween {

namespace {

enum Axis { X, Y, Z };

// Returns a reference into v, so the caller can read or assign the chosen axis in its own copy.
float& Component(Vector3& v, Axis a) { return a == X ? v.x : (a == Y ? v.y : v.z); }

// One axis of a vector property; the other axes keep whatever they hold when each value is written.
template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween AxisTween(Transform* t, Axis axis, float to, float duration) {
  if (!t) return {};
  return To<float>(
      t, [t, axis] { Vector3 v = (t->*Get)(); return Component(v, axis); },
      [t, axis](float value) {
        // The vector is read afresh for every write. MoveX and MoveY can thus run on one transform
        // together; a vector kept from the start would undo the other axis.
        Vector3 v = (t->*Get)();
        Component(v, axis) = value;
        (t->*Set)(v);
      },
      to, duration);
}

template <Vector3 (Transform::*Get)() const, void (Transform::*Set)(Vector3)>
Tween VectorTween(Transform* t, Vector3 to, float duration) {
  if (!t) return {};
  return To<Vector3>(t, [t] { return (t->*Get)(); }, [t](Vector3 v) { (t->*Set)(v); }, to, duration);
}

class ZRotation final : public detail::ValueDriver {
 public:
  ZRotation(Transform* t, float to, RotateMode mode, bool local) : t_(t), to_(to), mode_(mode), local_(local) {}
  // The start is read when playback begins, after any delay, so changes made to the transform
  // before that are taken into account.
  void Capture(bool relative) override {
    start_ = local_ ? t_->localEulerAngles() : t_->eulerAngles();
    end_ = relative ? start_.z + to_ : to_;
    // Rewrites the end as start plus the signed shortest difference: from 350 to 10 the difference
    // is 20, so the end is 370 and the angle passes through 360 instead of turning back 340
    // degrees.
    if (mode_ == RotateMode::Shortest) end_ = start_.z + Mathf::DeltaAngle(start_.z, end_);
  }
  void Apply(double f) override {
    // At exactly 1 the stored end is used, free of float rounding; eases that overshoot pass
    // values beyond 1 and are extrapolated.
    const float z = f == 1.0 ? end_ : start_.z + (end_ - start_.z) * static_cast<float>(f);
    const Vector3 e(start_.x, start_.y, z);
    if (local_) {
      t_->SetLocalEulerAngles(e);
    } else {
      t_->SetEulerAngles(e);
    }
  }

 private:
  Transform* t_;
  // An absolute angle, or an offset from the start angle when the tween is relative.
  float to_;
  RotateMode mode_;
  bool local_;
  Vector3 start_;
  float end_ = 0.0f;
};

class Jump final : public detail::ValueDriver {
 public:
  // A count below 1 becomes one hop, so the jump has an arc to follow.
  Jump(Transform* t, Vector3 to, float power, int jumps) : t_(t), to_(to), power_(power), jumps_(std::max(1, jumps)) {}
  void Capture(bool relative) override {
    start_ = t_->localPosition();
    end_ = relative ? start_ + to_ : to_;
  }
  void Apply(double f) override {
    // Lands on the exact end; the arc adds nothing there.
    if (f == 1.0) {
      t_->SetLocalPosition(end_);
      return;
    }
    const float u = static_cast<float>(f);
    Vector3 p(start_.x + (end_.x - start_.x) * u, start_.y + (end_.y - start_.y) * u,
              start_.z + (end_.z - start_.z) * u);
    // Each hop is a parabola over its share of the jump: 4 h s (1 - s).
    const double hops = std::clamp(f, 0.0, 1.0) * jumps_;
    const double s = hops - std::floor(hops);
    p.y += static_cast<float>(4.0 * power_ * s * (1.0 - s));
    t_->SetLocalPosition(p);
  }

 private:
  Transform* t_;
  Vector3 to_;
  float power_;
  int jumps_;
  Vector3 start_;
  Vector3 end_;
};

// Hands over ownership of the driver and binds the tween to t. An engine must be running, unlike
// in the null checks of the callers, which return before this point.
Tween Custom(Transform* t, std::unique_ptr<detail::ValueDriver> driver, float duration) {
  return Engine::Require().System<TweenSystem>().CreateTween(std::move(driver), duration, t);
}

}  // namespace

Tween Move(Transform* t, Vector3 to, float duration) {
  return VectorTween<&Transform::position, &Transform::SetPosition>(t, to, duration);
}
Tween MoveX(Transform* t, float to, float duration) {
  return AxisTween<&Transform::position, &Transform::SetPosition>(t, X, to, duration);
}
Tween MoveY(Transform* t, float to, float duration) {
  return AxisTween<&Transform::position, &Transform::SetPosition>(t, Y, to, duration);
}
Tween MoveZ(Transform* t, float to, float duration) {
  return AxisTween<&Transform::position, &Transform::SetPosition>(t, Z, to, duration);
}
Tween LocalMove(Transform* t, Vector3 to, float duration) {
  return VectorTween<&Transform::localPosition, &Transform::SetLocalPosition>(t, to, duration);
}
Tween LocalMoveX(Transform* t, float to, float duration) {
  return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition>(t, X, to, duration);
}
Tween LocalMoveY(Transform* t, float to, float duration) {
  return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition>(t, Y, to, duration);
}
Tween LocalMoveZ(Transform* t, float to, float duration) {
  return AxisTween<&Transform::localPosition, &Transform::SetLocalPosition>(t, Z, to, duration);
}
Tween Scale(Transform* t, Vector3 to, float duration) {
  return VectorTween<&Transform::localScale, &Transform::SetLocalScale>(t, to, duration);
}
Tween Scale(Transform* t, float uniform, float duration) {
  return Scale(t, Vector3(uniform, uniform, uniform), duration);
}
Tween ScaleX(Transform* t, float to, float duration) {
  return AxisTween<&Transform::localScale, &Transform::SetLocalScale>(t, X, to, duration);
}
Tween ScaleY(Transform* t, float to, float duration) {
  return AxisTween<&Transform::localScale, &Transform::SetLocalScale>(t, Y, to, duration);
}

Tween RotateZ(Transform* t, float toDegrees, float duration, RotateMode mode) {
  if (!t) return {};
  return Custom(t, std::make_unique<ZRotation>(t, toDegrees, mode, false), duration);
}
Tween LocalRotateZ(Transform* t, float toDegrees, float duration, RotateMode mode) {
  if (!t) return {};
  return Custom(t, std::make_unique<ZRotation>(t, toDegrees, mode, true), duration);
}

Tween LocalJump(Transform* t, Vector3 to, float power, int jumps, float duration) {
  if (!t) return {};
  return Custom(t, std::make_unique<Jump>(t, to, power, jumps), duration);
}

}  // namespace engine::tween
