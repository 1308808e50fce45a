/*
 * Stateless scalar functions on which the color, vector and quaternion types build. Clamp01 bounds
 * the interpolation factors, Repeat wraps angle differences, and Sign gives stepping its
 * direction. Conversions to int widen to double, round there and finish in num::ToInt32.
 */
#pragma once
// Single-precision maths helpers with the game's semantics.
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/num/Num.h"

namespace engine {

struct Mathf {
  static constexpr float PI = 3.14159274f;
  static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
  static constexpr float Rad2Deg = 1.0f / Deg2Rad;
  // This is the smallest positive float, not the spacing of floats around 1, so it is no use as a
  // general tolerance.
  static constexpr float Epsilon = 1.401298E-45f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();

  // NaN fails both comparisons and is returned unchanged.
  static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
  static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
  static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
  static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
  // Equal ends return 0 instead of dividing by zero.
  static float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }
  // The distance check prevents overshooting. A negative maxDelta moves away from the target.
  static float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
  }
  // floor makes negative input wrap upward: Repeat(-10, 360) is -10 + 360 = 350. The clamp keeps
  // rounding from pushing the result outside the range.
  static float Repeat(float t, float length) { return Clamp(t - std::floor(t / length) * length, 0.0f, length); }
  // Rises to length and falls back over a period of twice the length: t = 7 with length 5 gives 5
  // - |7 - 5| = 3.
  static float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    return length - std::fabs(t - length);
  }
  // The result lies above -180 and up to 180: from 10 to 350 the wrapped difference 340 becomes
  // -20.
  static float DeltaAngle(float current, float target) {
    float d = Repeat(target - current, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return d;
  }
  // current moved toward target by at most maxDelta degrees along the shorter arc; target itself when it
  // is closer than that.
  static float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float d = DeltaAngle(current, target);
    if (-maxDelta < d && d < maxDelta) return target;
    // Aiming at current + d keeps to the shorter arc, but the result is not wrapped: from 350
    // toward 10 by 15 gives 365.
    return MoveTowards(current, current + d, maxDelta);
  }
  static float LerpAngle(float a, float b, float t) {
    float d = Repeat(b - a, 360.0f);
    if (d > 180.0f) d -= 360.0f;
    return a + d * Clamp01(t);
  }
  static float SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // The cubic 3t² - 2t³ has zero slope at both ends, so the blend starts and stops gently.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
  }
  // Sign of 0 is 1, as the game expects.
  static float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
  static float Abs(float f) { return std::fabs(f); }
  static int Abs(int v) { return v < 0 ? -v : v; }
  // If either argument is NaN the comparison fails and b is returned; Max behaves alike.
  static float Min(float a, float b) { return a < b ? a : b; }
  static float Max(float a, float b) { return a > b ? a : b; }
  static int Min(int a, int b) { return a < b ? a : b; }
  static int Max(int a, int b) { return a > b ? a : b; }
  static float Sqrt(float f) { return std::sqrt(f); }
  static float Pow(float f, float p) { return std::pow(f, p); }
  static float Sin(float f) { return std::sin(f); }
  static float Cos(float f) { return std::cos(f); }
  static float Atan2(float y, float x) { return std::atan2(y, x); }
  static float Floor(float f) { return std::floor(f); }
  static float Ceil(float f) { return std::ceil(f); }
  static float Round(float f) { return num::RoundHalfEven(f); }
  static int RoundToInt(float f) { return num::ToInt32(num::RoundHalfEven(static_cast<double>(f))); }
  static int FloorToInt(float f) { return num::ToInt32(std::floor(static_cast<double>(f))); }
  static int CeilToInt(float f) { return num::ToInt32(std::ceil(static_cast<double>(f))); }
  static bool Approximately(float a, float b) {
    // The tolerance is a millionth of the larger magnitude. The tiny floor matters near zero: with
    // a strict comparison, two zeros would otherwise not count as equal.
    return std::fabs(b - a) < std::max(1E-06f * std::max(std::fabs(a), std::fabs(b)), Epsilon * 8.0f);
  }
};

}  // namespace engine
