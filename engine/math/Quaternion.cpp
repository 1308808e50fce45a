/*
 * Builds rotations from angles, blends and measures them, and converts them back to Euler angles.
 * A quaternion and its negation are the same rotation, so blending and Angle both look at the sign
 * of the dot product to use the shorter way. RotateTowards combines the two: Angle gives the full
 * distance and SlerpUnclamped covers a fraction of it.
 */
#include "engine/math/Quaternion.h"

#include <cmath>

namespace engine {

Quaternion Quaternion::Euler(float xDeg, float yDeg, float zDeg) {
  // Quaternions store half angles because rotating a vector applies the quaternion on both sides.
  float hx = xDeg * Mathf::Deg2Rad * 0.5f, hy = yDeg * Mathf::Deg2Rad * 0.5f, hz = zDeg * Mathf::Deg2Rad * 0.5f;
  Quaternion qx(std::sin(hx), 0, 0, std::cos(hx));
  Quaternion qy(0, std::sin(hy), 0, std::cos(hy));
  Quaternion qz(0, 0, std::sin(hz), std::cos(hz));
  // eulerAngles inverts exactly this product, so the order here and the formulas there must change
  // together.
  return qy * qx * qz;
}

Quaternion Quaternion::AngleAxis(float deg, Vector3 axis) {
  Vector3 n = axis.normalized();
  // normalized() returns zero for a very short axis, which has no usable direction.
  if (n.sqrMagnitude() == 0.0f) return identity();
  float h = deg * Mathf::Deg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quaternion Quaternion::Inverse(Quaternion q) {
  float n = Dot(q, q);
  if (n <= 0.0f) return identity();
  // Dividing the conjugate by the squared length also inverts quaternions that are not of unit
  // length.
  return {-q.x / n, -q.y / n, -q.z / n, q.w / n};
}

Quaternion Quaternion::Normalize(Quaternion q) {
  float m = std::sqrt(Dot(q, q));
  if (m < Mathf::Epsilon) return identity();
  return {q.x / m, q.y / m, q.z / m, q.w / m};
}

float Quaternion::Angle(Quaternion a, Quaternion b) {
  float d = std::fabs(Dot(Normalize(a), Normalize(b)));
  // Rounding can lift the dot product slightly above 1, where acos would return NaN.
  if (d > 1.0f) d = 1.0f;
  // The cutoff makes angles below about 0.16 degrees read as exactly 0.
  return d > 0.999999f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
}

Quaternion Quaternion::SlerpUnclamped(Quaternion a, Quaternion b, float t) {
  a = Normalize(a);
  b = Normalize(b);
  float d = Dot(a, b);
  if (d < 0.0f) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(theta) approaches zero and the weights below lose precision, so
  // a straight blend is used and renormalized.
  if (d > 0.9995f) {
    return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  // The weights run from (1, 0) at t = 0 to (0, 1) at t = 1. For rotations 90 degrees apart theta
  // is 45 degrees, and at t = 0.5 both are about 0.541.
  float wa = std::sin((1.0f - t) * theta) / s;
  float wb = std::sin(t * theta) / s;
  return Normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quaternion Quaternion::Slerp(Quaternion a, Quaternion b, float t) { return SlerpUnclamped(a, b, Mathf::Clamp01(t)); }

Quaternion Quaternion::Lerp(Quaternion a, Quaternion b, float t) {
  t = Mathf::Clamp01(t);
  // Takes the shorter arc as Slerp does, but blends linearly, so the turning speed varies with t.
  if (Dot(a, b) < 0.0f) b = {-b.x, -b.y, -b.z, -b.w};
  return Normalize({a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t});
}

Quaternion Quaternion::RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle == 0.0f) return to;
  // Rotations 90 degrees apart with maxDegrees 30 give t = 1/3; the cap at 1 prevents
  // overshooting.
  return SlerpUnclamped(from, to, Mathf::Min(1.0f, maxDegrees / angle));
}

// Expects a unit quaternion; any other length would distort the vector as well as turn it.
Vector3 Quaternion::operator*(Vector3 v) const {
  // v' = q v q*, expanded.
  float x2 = x * 2.0f, y2 = y * 2.0f, z2 = z * 2.0f;
  float xx = x * x2, yy = y * y2, zz = z * z2, xy = x * y2, xz = x * z2, yz = y * z2;
  float wx = w * x2, wy = w * y2, wz = w * z2;
  return {(1.0f - (yy + zz)) * v.x + (xy - wz) * v.y + (xz + wy) * v.z,
          (xy + wz) * v.x + (1.0f - (xx + zz)) * v.y + (yz - wx) * v.z,
          (xz - wy) * v.x + (yz + wx) * v.y + (1.0f - (xx + yy)) * v.z};
}

namespace {
float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  // fmod keeps the sign of its input, so -30 stays -30 and becomes 330 here.
  if (r < 0.0f) r += 360.0f;
  // Adding 360 to a tiny negative value can round to exactly 360, which lies outside the range.
  if (r >= 360.0f) r -= 360.0f;
  // Tiny negative zero-crossings read as 0.
  if (r > 359.9999f) r = 0.0f;
  return r;
}
}  // namespace

Vector3 Quaternion::eulerAngles() const {
  Quaternion q = Normalize(*this);
  // Inverse of q = qy * qx * qz (rotation matrix R = Ry Rx Rz).
  float sinX = 2.0f * (q.w * q.x - q.y * q.z);
  // Rounding past 1 would make asin return NaN.
  sinX = Mathf::Clamp(sinX, -1.0f, 1.0f);
  float ex, ey, ez;
  // With x near 90 or -90 degrees, the y and z turns act about the same axis and cannot be told
  // apart, so z is set to 0 and y carries the whole turn.
  if (std::fabs(sinX) > 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z)) * Mathf::Rad2Deg;
    ez = 0.0f;
  } else {
    ex = std::asin(sinX) * Mathf::Rad2Deg;
    ey = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y)) * Mathf::Rad2Deg;
    ez = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z)) * Mathf::Rad2Deg;
  }
  return {Wrap360(ex), Wrap360(ey), Wrap360(ez)};
}

}  // namespace engine
