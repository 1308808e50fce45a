#pragma once
// Number conversions with the game's (C# on x86) results, never undefined behaviour.
#include <cmath>
#include <cstdint>
#include <limits>

namespace engine::num {

// Truncates toward zero; NaN and out-of-range give the minimum value (x86 cvttsd2si).
constexpr int32_t ToInt32(double v) {
  if (!(v > -2147483649.0 && v < 2147483648.0)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

constexpr int64_t ToInt64(double v) {
  if (!(v >= -9223372036854775808.0 && v < 9223372036854775808.0)) {
    return std::numeric_limits<int64_t>::min();
  }
  return static_cast<int64_t>(v);
}

// Math.Round: half to even.
inline double RoundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  double f = std::floor(v);
  double diff = v - f;
  if (diff > 0.5) return f + 1.0;
  if (diff < 0.5) return f;
  return std::fmod(f, 2.0) == 0.0 ? f : f + 1.0;
}

inline float RoundHalfEven(float v) { return static_cast<float>(RoundHalfEven(static_cast<double>(v))); }

}  // namespace engine::num
