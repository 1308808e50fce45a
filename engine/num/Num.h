#pragma once
// Number conversions and integer arithmetic with the game's (C# on x86) results, never undefined
// behaviour: float→int goes through ToInt32 / ToInt64, wrap-around is explicit, rounding names its rule.
#include <cmath>
#include <concepts>
#include <cstdint>
#include <limits>
#include <optional>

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

// (long)((float)value * f1 * f2 ...): the value converted to float, multiplied by each factor in turn in
// single precision (left to right, never the factors folded first), truncated toward zero once. NaN and
// results outside the 64-bit range give the minimum value; callers that clamp pass the result through
// kelvaris::Util::LongFix, which turns it into the maximum.
template <class... Factors>
  requires(sizeof...(Factors) > 0 && (std::same_as<Factors, float> && ...))
constexpr int64_t ScaleToInt64(int64_t value, Factors... factors) {
  float r = static_cast<float>(value);
  ((r = r * factors), ...);
  return ToInt64(r);
}

// unchecked((int)longValue): keeps the low 32 bits.
constexpr int32_t WrapToInt32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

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

// Math.Round(v, MidpointRounding.AwayFromZero).
inline double RoundHalfAwayFromZero(double v) { return std::isfinite(v) ? std::round(v) : v; }

// Math.Round(v, digits) for digits 0..15: scales by 10^digits, rounds, scales back (values of
// 1e16 and more are already whole and come back unchanged). Digits outside 0..15 are clamped.
double RoundHalfEven(double v, int digits);
double RoundHalfAwayFromZero(double v, int digits);

// Two's-complement wrap-around, as C# unchecked arithmetic.
constexpr int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t WrapSub(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
constexpr int32_t WrapMul(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}
constexpr int32_t WrapNeg(int32_t a) { return static_cast<int32_t>(0u - static_cast<uint32_t>(a)); }
constexpr int64_t WrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}
constexpr int64_t WrapSub(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) - static_cast<uint64_t>(b));
}
constexpr int64_t WrapMul(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) * static_cast<uint64_t>(b));
}
constexpr int64_t WrapNeg(int64_t a) { return static_cast<int64_t>(0ull - static_cast<uint64_t>(a)); }

// Checked arithmetic (C# checked): nullopt on overflow.
constexpr std::optional<int32_t> CheckedAdd(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_add_overflow(a, b, &r)) return std::nullopt;
  return r;
}
constexpr std::optional<int32_t> CheckedSub(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_sub_overflow(a, b, &r)) return std::nullopt;
  return r;
}
constexpr std::optional<int32_t> CheckedMul(int32_t a, int32_t b) {
  int32_t r;
  if (__builtin_mul_overflow(a, b, &r)) return std::nullopt;
  return r;
}
constexpr std::optional<int64_t> CheckedAdd(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_add_overflow(a, b, &r)) return std::nullopt;
  return r;
}
constexpr std::optional<int64_t> CheckedSub(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_sub_overflow(a, b, &r)) return std::nullopt;
  return r;
}
constexpr std::optional<int64_t> CheckedMul(int64_t a, int64_t b) {
  int64_t r;
  if (__builtin_mul_overflow(a, b, &r)) return std::nullopt;
  return r;
}

// Saturating arithmetic: the result clamped to the type's range instead of wrapping.
constexpr int32_t SaturatingAdd(int32_t a, int32_t b) {
  int64_t r = static_cast<int64_t>(a) + b;
  return r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : static_cast<int32_t>(r);
}
constexpr int32_t SaturatingSub(int32_t a, int32_t b) {
  int64_t r = static_cast<int64_t>(a) - b;
  return r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : static_cast<int32_t>(r);
}
constexpr int32_t SaturatingMul(int32_t a, int32_t b) {
  int64_t r = static_cast<int64_t>(a) * b;
  return r > INT32_MAX ? INT32_MAX : r < INT32_MIN ? INT32_MIN : static_cast<int32_t>(r);
}
constexpr int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_add_overflow(a, b, &r)) return r;
  return b > 0 ? INT64_MAX : INT64_MIN;
}
constexpr int64_t SaturatingSub(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_sub_overflow(a, b, &r)) return r;
  return b < 0 ? INT64_MAX : INT64_MIN;
}
constexpr int64_t SaturatingMul(int64_t a, int64_t b) {
  int64_t r;
  if (!__builtin_mul_overflow(a, b, &r)) return r;
  return (a < 0) != (b < 0) ? INT64_MIN : INT64_MAX;
}
constexpr int32_t SaturateToInt32(int64_t v) {
  return v > INT32_MAX ? INT32_MAX : v < INT32_MIN ? INT32_MIN : static_cast<int32_t>(v);
}

// 128-bit integers for exact sums and products of 64-bit values.
using Int128 = __int128;

constexpr Int128 WideMul(int64_t a, int64_t b) { return static_cast<Int128>(a) * b; }

// The 64-bit value, or nullopt when it does not fit.
constexpr std::optional<int64_t> NarrowToInt64(Int128 v) {
  if (v > static_cast<Int128>(INT64_MAX) || v < static_cast<Int128>(INT64_MIN)) return std::nullopt;
  return static_cast<int64_t>(v);
}

// |v| below 2^96: what a 96-bit decimal mantissa holds without overflow.
constexpr bool FitsDecimal96(Int128 v) {
  constexpr Int128 limit = static_cast<Int128>(1) << 96;
  return v < limit && v > -limit;
}

// n + (n+1) + ... + m computed exactly as m(m+1)/2 - (n-1)n/2 in 96-bit decimal range; nullopt when an
// intermediate leaves that range or the result leaves 64 bits. n > m gives the formula's value
// (0 for n = m + 1).
std::optional<int64_t> SumOfRange(int64_t n, int64_t m);

}  // namespace engine::num
