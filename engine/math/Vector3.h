/*
 * A three-component vector with the same conventions as Vector2: tolerant equality, zero for
 * normalizing very short vectors, and steps that stop at their target. Operators and static
 * functions return new values, while the compound assignments and Normalize() change the vector in
 * place. The conversion to Vector2 is defined at the end, after both structs are complete.
 */
#pragma once
#include <cmath>

#include "engine/math/Mathf.h"

namespace engine {

struct Vector2;

struct Vector3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  constexpr Vector3() = default;
  // z may be left out, which places the point in the z = 0 plane.
  constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}

  static constexpr Vector3 zero() { return {0, 0, 0}; }
  static constexpr Vector3 one() { return {1, 1, 1}; }
  static constexpr Vector3 up() { return {0, 1, 0}; }
  static constexpr Vector3 down() { return {0, -1, 0}; }
  static constexpr Vector3 left() { return {-1, 0, 0}; }
  static constexpr Vector3 right() { return {1, 0, 0}; }
  static constexpr Vector3 forward() { return {0, 0, 1}; }
  static constexpr Vector3 back() { return {0, 0, -1}; }

  // Enough for comparing lengths without a root, as long as the limit is squared too.
  float sqrMagnitude() const { return x * x + y * y + z * z; }
  float magnitude() const { return std::sqrt(sqrMagnitude()); }
  Vector3 normalized() const {
    float m = magnitude();
    // The threshold makes a zero vector normalize to zero instead of NaN.
    return m > 1E-05f ? Vector3(x / m, y / m, z / m) : zero();
  }
  void Normalize() { *this = normalized(); }

  static float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  // The result is perpendicular to both inputs, and swapping them negates it: right() with up()
  // gives forward().
  static Vector3 Cross(Vector3 a, Vector3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static float Distance(Vector3 a, Vector3 b) { return (a - b).magnitude(); }
  // Clamping t keeps the result between a and b; the unclamped form extrapolates beyond them.
  static Vector3 Lerp(Vector3 a, Vector3 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
  static Vector3 LerpUnclamped(Vector3 a, Vector3 b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
  }
  static Vector3 MoveTowards(Vector3 current, Vector3 target, float maxDelta) {
    Vector3 d = target - current;
    float sq = d.sqrMagnitude();
    // Returning the target itself avoids both overshooting and rounding drift on arrival, and the
    // zero check protects the division by m.
    if (sq == 0.0f || (maxDelta >= 0.0f && sq <= maxDelta * maxDelta)) return target;
    float m = std::sqrt(sq);
    // Dividing by m gives the unit direction: from the origin toward (0, 0, 10) by 3 yields (0, 0,
    // 3).
    return {current.x + d.x / m * maxDelta, current.y + d.y / m * maxDelta, current.z + d.z / m * maxDelta};
  }
  static Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  // Unsigned, from 0 to 180 degrees, and the same when the arguments are swapped.
  static float Angle(Vector3 from, Vector3 to) {
    float denom = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    // With a zero or nearly zero vector there is no direction to measure, so the angle reads as 0.
    if (denom < 1E-15f) return 0.0f;
    float d = Mathf::Clamp(Dot(from, to) / denom, -1.0f, 1.0f);
    return std::acos(d) * Mathf::Rad2Deg;
  }
  static Vector3 ClampMagnitude(Vector3 v, float maxLength) {
    float sq = v.sqrMagnitude();
    // Shorter vectors pass through unchanged, including zero, so the division below has a nonzero
    // length for any limit.
    if (sq > maxLength * maxLength) {
      float m = std::sqrt(sq);
      return v / m * maxLength;
    }
    return v;
  }

  Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  Vector3 operator-() const { return {-x, -y, -z}; }
  Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vector3& operator+=(Vector3 o) { x += o.x; y += o.y; z += o.z; return *this; }
  Vector3& operator-=(Vector3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
  Vector3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
  // The limit applies to the distance, about 1e-5, so small differences on several axes add up.
  // This makes equality non-transitive: a chain of close vectors can end in an unequal pair.
  bool operator==(Vector3 o) const { return (*this - o).sqrMagnitude() < 9.99999944E-11f; }
  bool operator!=(Vector3 o) const { return !(*this == o); }
  // Use this where even a tiny change must count.
  bool ExactlyEquals(Vector3 o) const { return x == o.x && y == o.y && z == o.z; }

  // Drops z.
  inline operator Vector2() const;
};

inline Vector3 operator*(float s, Vector3 v) { return v * s; }

}  // namespace engine

#include "engine/math/Vector2.h"

namespace engine {
// Vector2 is complete here whichever header came first: either the include above supplied it, or
// Vector2.h had defined it before including this header.
inline Vector3::operator Vector2() const { return Vector2(x, y); }
}  // namespace engine
