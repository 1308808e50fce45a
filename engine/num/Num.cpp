#include "engine/num/Num.h"

#include <algorithm>

namespace engine::num {
namespace {

constexpr double kPow10[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

template <class RoundFn>
double RoundScaled(double v, int digits, RoundFn round) {
  digits = std::clamp(digits, 0, 15);
  // From 1e16 on every double is whole.
  if (!(std::fabs(v) < 1e16)) return v;
  double p = kPow10[digits];
  return round(v * p) / p;
}

}  // namespace

double RoundHalfEven(double v, int digits) {
  return RoundScaled(v, digits, [](double x) { return RoundHalfEven(x); });
}

double RoundHalfAwayFromZero(double v, int digits) {
  return RoundScaled(v, digits, [](double x) { return RoundHalfAwayFromZero(x); });
}

std::optional<int64_t> SumOfRange(int64_t n, int64_t m) {
  Int128 high = static_cast<Int128>(m) * (static_cast<Int128>(m) + 1);
  Int128 low = (static_cast<Int128>(n) - 1) * static_cast<Int128>(n);
  if (!FitsDecimal96(high) || !FitsDecimal96(low)) return std::nullopt;
  // Both products are of consecutive integers, so even: the halves are exact.
  return NarrowToInt64(high / 2 - low / 2);
}

}  // namespace engine::num
