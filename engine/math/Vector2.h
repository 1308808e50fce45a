#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

// Enough to declare the conversion operator, whose body has to wait until the type is complete.
struct Vector3;

struct Vector2 {
  float x = 0.0f;
  float y = 0.0f;

  constexpr Vector2() = default;
  constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

  static constexpr Vector2 zero() { return {0, 0}; }
  static constexpr Vector2 one() { return {1, 1}; }
  static constexpr Vector2 up() { return {0, 1}; }
  static constexpr Vector2 down() { return {0, -1}; }
  static constexpr Vector2 left() { return {-1, 0}; }
  static constexpr Vector2 right() { return {1, 0}; }

  float sqrMagnitude() const { return x * x + y * y; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector2 normalized() const {
    float m = magnitude();
    // Vectors no longer than 1e-5 become zero, which avoids dividing by a vanishing length.
    return m > 1E-05f ? Vector2(x / m, y / m) : zero();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
  // Builds the difference by components and reuses magnitude().
  static float Distance(Vector2 a, Vector2 b) { return Vector2(a.x - b.x, a.y - b.y).magnitude(); }
  static Vector2 Lerp(Vector2 a, Vector2 b, float t) {
    t = Mathf::Clamp01(t);
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
  }
  static Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
  static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDelta) {
    float dx = target.x - current.x, dy = target.y - current.y;
    float sq = dx * dx + dy * dy;
    // Handling zero distance first avoids dividing by zero below. A negative maxDelta skips the
    // arrival test and moves away from the target.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    float d = std::sqrt(sq);
    return {current.x + dx / d * maxDelta, current.y + dy / d * maxDelta};
  }
  static Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
  // Unsigned angle in degrees.
  static float Angle(Vector2 from, Vector2 to) {
    // One square root yields the product of both lengths.
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denom < 1E-15f) return 0.0f;
    // Rounding can push the cosine just outside -1 to 1, where acos returns NaN.
    float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
  }
  static float SignedAngle(Vector2 from, Vector2 to) {
    // The sign comes from the z component of the cross product, positive for a counterclockwise
    // turn. Because Sign(0) is 1, opposite vectors give 180 rather than 0 or -180.
    float s = Mathf::Sign(from.x * to.y - from.y * to.x);
    return Angle(from, to) * s;
  }
  static Vector2 ClampMagnitude(Vector2 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Comparing squares spares the root for vectors already within the limit. With limit 2.5, (3,
    // 4) has length 5 and becomes (1.5, 2).
    if (sq > maxLength * maxLength) {
      float m = std::sqrt(sq);
      return {v.x / m * maxLength, v.y / m * maxLength};
    }
    return v;
  }

  Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
  Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
  Vector2 operator-() const { return {-x, -y}; }
  Vector2 operator*(float s) const { return {x * s, y * s}; }
  Vector2 operator/(float s) const { return {x / s, y / s}; }
  Vector2& operator+=(Vector2 o) { x += o.x; y += o.y; return *this; }
  Vector2& operator-=(Vector2 o) { x -= o.x; y -= o.y; return *this; }
  Vector2& operator*=(float s) { x *= s; y *= s; return *this; }
  // Approximate equality, as the game's vectors compare.
  bool operator==(Vector2 o) const { return (*this - o).sqrMagnitude() < 9.99999944E-11f; }
  bool operator!=(Vector2 o) const { return !(*this == o); }
  // Tells apart vectors that operator== treats as equal because they lie within about 1e-5 of each
  // other.
  bool ExactlyEquals(Vector2 o) const { return x == o.x && y == o.y; }

  inline operator Vector3() const;
};

// Lets the scalar stand on the left as well.
inline Vector2 operator*(float s, Vector2 v) { return v * s; }

}  // namespace engine

#include "engine/math/Vector3.h"

namespace engine {
// Vector3 is complete by now, so its constructor can be used; z becomes 0.
inline Vector2::operator Vector3() const { return Vector3(x, y, 0.0f); }
}  // namespace engine
