/*
 * A rotation value with composition, vector rotation, interpolation and Euler conversion.
 * Operations return new values instead of changing their operands. Rotating vectors and comparing
 * rotations expect unit length, which the factories and interpolations produce and normalized()
 * restores.
 */
#pragma once
#include "engine/math/Vector3.h"

namespace engine {

// Rotation; Euler angles in degrees applied z, then x, then y.
struct Quaternion {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  // Starting w at 1 makes a default quaternion the identity rather than an all-zero value that is
  // no rotation.
  float w = 1.0f;

  constexpr Quaternion() = default;
  constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quaternion identity() { return {0, 0, 0, 1}; }
  static Quaternion Euler(float xDeg, float yDeg, float zDeg);
  static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }
  static Quaternion AngleAxis(float deg, Vector3 axis);
  static Quaternion Inverse(Quaternion q);
  static Quaternion Normalize(Quaternion q);
  static float Dot(Quaternion a, Quaternion b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
  static float Angle(Quaternion a, Quaternion b);
  // Normalised spherical interpolation along the shorter arc; t clamped to [0, 1].
  static Quaternion Slerp(Quaternion a, Quaternion b, float t);
  // A t outside 0 to 1 continues past the ends along the same arc.
  static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
  static Quaternion Lerp(Quaternion a, Quaternion b, float t);
  static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees);

  // Degrees, each in [0, 360).
  Vector3 eulerAngles() const;
  Quaternion normalized() const { return Normalize(*this); }

  // The right operand acts first: (a * b) * v equals a * (b * v), so swapping the operands
  // generally changes the result.
  Quaternion operator*(Quaternion o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y + y * o.w + z * o.x - x * o.z,
            w * o.z + z * o.w + x * o.y - y * o.x, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  Vector3 operator*(Vector3 v) const;
  // The dot product is used with its sign, so a quaternion and its negation compare unequal
  // although Angle between them is 0.
  bool operator==(Quaternion o) const { return Dot(*this, o) > 0.999999f; }
  bool operator!=(Quaternion o) const { return !(*this == o); }
};

}  // namespace engine
