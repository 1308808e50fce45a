/*
 * Tests the numeric helpers at the points where rules part: range limits, exact halves,
 * wrap-around and the loss of precision in float. Most tests are tables or single calls with
 * results worked out by hand. The last one instead compares two routes through DecimalDigits on
 * generated values, using the exact digits as the reference.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/num/DecimalDigits.h"
#include "engine/num/Num.h"

using namespace engine::num;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The int32 range is open at both ends because truncation comes last: 2147483647.9 still becomes
// INT32_MAX. At the low end, -2147483648.9 truncates to the minimum, the same value that marks a
// failure.
TEST(NumTest, FloatToIntegerConversionEdges) {
  struct Case {
    double in;
    int32_t i32;
    int64_t i64;
  } cases[] = {
      {2.9, 2, 2},
      {-2.9, -2, -2},
      {kNaN, INT32_MIN, INT64_MIN},
      {kInf, INT32_MIN, INT64_MIN},
      {-kInf, INT32_MIN, INT64_MIN},
      {2147483647.9, INT32_MAX, 2147483647},
      {2147483648.0, INT32_MIN, 2147483648ll},  // 2^31
      {-2147483648.9, INT32_MIN, -2147483648ll},
      {-2147483649.0, INT32_MIN, -2147483649ll},
      {-9223372036854775808.0, INT32_MIN, INT64_MIN},  // -2^63 fits
      {9223372036854775808.0, INT32_MIN, INT64_MIN},   // 2^63 does not
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ToInt32(c.in), c.i32) << c.in;
    EXPECT_EQ(ToInt64(c.in), c.i64) << c.in;
  }
  EXPECT_EQ(ToInt32(3e9f), INT32_MIN);
  // The bit above the low 32 is dropped, which leaves 5.
  EXPECT_EQ(WrapToInt32(0x1'0000'0005ll), 5);
  EXPECT_EQ(WrapToInt32(-1ll), -1);
}

TEST(NumTest, ScaleToInt64MultipliesInFloatLeftToRightAndTruncatesOnce) {
  constexpr float kNaNf = std::numeric_limits<float>::quiet_NaN();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  struct Case {
    int64_t value;
    float f1, f2;  // f2 = 1 for a single factor
    int64_t out;
  };
  const Case cases[] = {
      {1000000, 0.00001f, 1.0f, 10},  // in double the same product is 9.99999974... and truncates to 9
      {-1, 0.5f, 1.0f, 0},            // toward zero, not down
      {-7, 0.5f, 1.0f, -3},
      {13, 0.7f, 10.0f, 90},  // 9.1 then 91.0 rounded down in float; the folded factor 7.0 gives 91
      {int64_t{1} << 40, 0.25f, 4.0f, int64_t{1} << 40},
      {std::numeric_limits<int64_t>::max(), 1.0f, 1.0f, kMin},  // rounds up to 2^63: out of range
      {int64_t{1} << 62, 2.0f, 1.0f, kMin},
      {int64_t{1} << 62, -2.0f, 1.0f, kMin},  // -2^63 itself fits
      {5, kNaNf, 1.0f, kMin},
      {5, std::numeric_limits<float>::infinity(), 1.0f, kMin},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScaleToInt64(c.value, c.f1, c.f2), c.out) << c.value << " x " << c.f1 << " x " << c.f2;
  }
  EXPECT_EQ(ScaleToInt64(1000000, 0.00001f), 10);
  // Folding the factors first gives 7.0f and so 91, while the table has 90 for the same factors
  // applied in turn.
  EXPECT_EQ(ScaleToInt64(13, 0.7f * 10.0f), 91);
  // Also shows that the function works in constant expressions; 1.5 truncates to 1.
  static_assert(ScaleToInt64(3, 0.5f) == 1);
}

TEST(NumTest, WrapSaturateAndCheck) {
  EXPECT_EQ(WrapAdd(INT32_MAX, 1), INT32_MIN);
  EXPECT_EQ(WrapSub(INT32_MIN, 1), INT32_MAX);
  // The product is 2^32, whose low 32 bits are all zero.
  EXPECT_EQ(WrapMul(65536, 65536), 0);
  // 4200000000 - 2^32 = -94967296.
  EXPECT_EQ(WrapMul(2100000000, 2), -94967296);
  // The minimum has no positive counterpart, so negating it wraps back to itself.
  EXPECT_EQ(WrapNeg(INT32_MIN), INT32_MIN);
  // The second argument must be int64_t too: a plain 1 would make the call ambiguous between the
  // 32-bit and 64-bit overloads.
  EXPECT_EQ(WrapAdd(INT64_MAX, int64_t{1}), INT64_MIN);
  EXPECT_EQ(WrapMul(INT64_MAX, int64_t{2}), int64_t{-2});

  EXPECT_EQ(SaturatingAdd(INT32_MAX, 1), INT32_MAX);
  EXPECT_EQ(SaturatingSub(INT32_MIN, 1), INT32_MIN);
  EXPECT_EQ(SaturatingMul(-65536, 65536), INT32_MIN);
  EXPECT_EQ(SaturatingAdd(INT64_MAX, int64_t{5}), INT64_MAX);
  EXPECT_EQ(SaturatingSub(INT64_MIN, int64_t{5}), INT64_MIN);
  // The true product is 2^63, one above the maximum; the equal signs select the upper limit. In
  // the next line the signs differ and select the lower one.
  EXPECT_EQ(SaturatingMul(INT64_MIN, int64_t{-1}), INT64_MAX);
  EXPECT_EQ(SaturatingMul(int64_t{-3}, INT64_MAX), INT64_MIN);
  EXPECT_EQ(SaturateToInt32(int64_t{1} << 40), INT32_MAX);

  EXPECT_FALSE(CheckedAdd(INT32_MAX, 1).has_value());
  EXPECT_EQ(CheckedMul(int64_t{3}, int64_t{4}), 12);
  EXPECT_FALSE(CheckedMul(INT64_MIN, int64_t{-1}).has_value());
}

TEST(NumTest, RoundingHalves) {
  // For -2.5 the floor is -3 with a remainder of 0.5; -3 is odd, so half-to-even goes up to -2.
  // EXPECT_EQ treats -0.0 and 0.0 as equal, so the sign of a zero isn't tested here.
  struct Case {
    double in, even, away;
  } cases[] = {{0.5, 0, 1},    {1.5, 2, 2},   {2.5, 2, 3},   {-0.5, -0.0, -1},
               {-2.5, -2, -3}, {2.49, 2, 2},  {-2.51, -3, -3}};
  for (const auto& c : cases) {
    EXPECT_EQ(RoundHalfEven(c.in), c.even) << c.in;
    EXPECT_EQ(RoundHalfAwayFromZero(c.in), c.away) << c.in;
  }
  EXPECT_TRUE(std::isnan(RoundHalfEven(kNaN)));
  // 0.125 is exact: a true half at two decimals.
  EXPECT_DOUBLE_EQ(RoundHalfEven(0.125, 2), 0.12);
  EXPECT_DOUBLE_EQ(RoundHalfAwayFromZero(0.125, 2), 0.13);
  // Scaled by 1000 this is 1234.56, which rounds to 1235 and is divided back.
  EXPECT_DOUBLE_EQ(RoundHalfEven(1.23456, 3), 1.235);
  // From 1e16 on the value is returned without scaling.
  EXPECT_EQ(RoundHalfEven(1e17 + 0.0, 2), 1e17);
}

TEST(NumTest, DecimalRoundingOfFloats) {
  // The float is first read to 7 significant digits, as decimal(float) does.
  EXPECT_EQ(DecimalRound(1.005f, 2), 1.01f);  // the float is 1.00499999523
  EXPECT_EQ(DecimalRound(2.5f, 0), 3.0f);
  EXPECT_EQ(DecimalRound(-2.5f, 0), -3.0f);
  EXPECT_EQ(DecimalRound(0.0001f, 2), 0.0f);
  // Needs signbit, because -0.0f and 0.0f compare equal.
  EXPECT_FALSE(std::signbit(DecimalRound(-0.0001f, 2)));
  EXPECT_EQ(DecimalRoundToInt(2.5f), 3);
  EXPECT_EQ(DecimalRoundToInt(-2.5f), -3);
  EXPECT_EQ(DecimalRoundToInt(0.49999997f), 1);  // 7 digits read it as 0.5000000
  // Too large for int32, so ToInt32 gives its minimum value.
  EXPECT_EQ(DecimalRoundToInt(3e10f), INT32_MIN);
  EXPECT_TRUE(std::isnan(DecimalRound(std::numeric_limits<float>::quiet_NaN(), 2)));
}

TEST(NumTest, SumOfRangeIsExactOrFails) {
  EXPECT_EQ(SumOfRange(1, 100), 5050);
  EXPECT_EQ(SumOfRange(5, 5), 5);
  // n = m + 1 is the empty range: 15 - 15 = 0.
  EXPECT_EQ(SumOfRange(6, 5), 0);
  EXPECT_EQ(SumOfRange(-3, 3), 0);
  // With m = 2^32 - 1 the sum is 2^63 - 2^31, which still fits; the next m gives 2^63 + 2^31.
  EXPECT_EQ(SumOfRange(1, 4294967295ll), 9223372034707292160ll);
  EXPECT_FALSE(SumOfRange(1, 4294967296ll).has_value());  // the sum leaves 64 bits
  EXPECT_FALSE(SumOfRange(1, INT64_MAX).has_value());     // m(m+1) leaves the decimal range
  // Dividing gives the factor back only if the product was held in full, beyond 64 bits.
  EXPECT_EQ(WideMul(INT64_MAX, INT64_MAX) / INT64_MAX, INT64_MAX);
}

TEST(DecimalDigitsTest, ExactShortestAndRounding) {
  DecimalDigits d = DecimalDigits::Exact(0.1);
  // The double nearest to 0.1 lies slightly above it, and Exact() shows its whole expansion.
  EXPECT_EQ(d.digits, "1000000000000000055511151231257827021181583404541015625");
  EXPECT_EQ(d.scale, 0);
  EXPECT_EQ(DecimalDigits::Shortest(0.1).digits, "1");
  EXPECT_EQ(DecimalDigits::Shortest(0.1f).digits, "1");
  EXPECT_EQ(DecimalDigits::Shortest(1234.5).scale, 4);
  DecimalDigits nines = DecimalDigits::FromInteger(9995, false);
  // Rounding "999|5" up carries through all the nines, giving 0.1 × 10^5 = 10000.
  nines.RoundAt(3);
  EXPECT_EQ(nines.digits, "1");
  EXPECT_EQ(nines.scale, 5);
  DecimalDigits small = DecimalDigits::FromInteger(4, true);
  // 4 is 0.4 × 10^1, below the half, so keeping no digits gives zero.
  small.RoundAt(0);
  EXPECT_TRUE(small.IsZero());
  // The smallest positive double is about 4.94e-324, or 0.494 × 10^-323.
  EXPECT_EQ(DecimalDigits::Exact(5e-324).scale, -323);
  EXPECT_EQ(DecimalDigits::Significant(0.125, 2).digits, "13");  // an exact half
  EXPECT_EQ(DecimalDigits::Significant(0.125, 2, Ties::ToEven).digits, "12");
  // 37|5 is a tie after an odd 7, so it goes up to 38; 12|5 above stays at the even 2.
  EXPECT_EQ(DecimalDigits::Significant(0.375, 2, Ties::ToEven).digits, "38");
  EXPECT_EQ(DecimalDigits::Significant(0.1251, 2, Ties::ToEven).digits, "13");  // above the half
  DecimalDigits half = DecimalDigits::FromInteger(5, false);
  half.RoundAt(0, Ties::ToEven);  // 0.5 to no digits: the even neighbour is 0
  EXPECT_TRUE(half.IsZero());
  DecimalDigits nineHalf = DecimalDigits::FromInteger(95, false);
  // 9|5 is a tie after an odd 9, so it rounds up and carries to 100, which is 0.1 × 10^3.
  nineHalf.RoundAt(1, Ties::ToEven);
  EXPECT_EQ(nineHalf.digits, "1");
  EXPECT_EQ(nineHalf.scale, 3);
  EXPECT_EQ(DecimalDigits::Significant(-0.0, 3).digits, "");
  EXPECT_EQ(DecimalDigits::Exact(-1.5e300).ToDouble(), -1.5e300);
}

// The shortcut of Significant must agree with rounding the exact digits, halves included.
TEST(DecimalDigitsTest, SignificantMatchesExactRounding) {
  // A fixed seed makes every run test the same values. It must not be zero, since the shifts and
  // xors below would then yield zero forever.
  uint64_t x = 0x9E3779B97F4A7C15ull;
  for (int i = 0; i < 20000; ++i) {
    x ^= x << 13;
    x ^= x >> 7;
    x ^= x << 17;
    // Random mantissas over a spread of magnitudes, plus short decimals that produce ties.
    double v = i % 2 == 0 ? std::ldexp(static_cast<double>(x >> 11), static_cast<int>(x % 120) - 100)
                          : static_cast<double>(x % 100000) / 8.0;
    // Gives counts from 1 to 17, all within the range where Significant() tries its shortcut.
    int count = 1 + static_cast<int>((x >> 3) % 17);
    for (Ties ties : {Ties::AwayFromZero, Ties::ToEven}) {
      // RoundAt changes the digits in place, so each tie rule starts from a fresh expansion.
      DecimalDigits exact = DecimalDigits::Exact(v);
      exact.RoundAt(count, ties);
      DecimalDigits fast = DecimalDigits::Significant(v, count, ties);
      ASSERT_EQ(fast.digits, exact.digits) << v << " " << count;
      ASSERT_EQ(fast.scale, exact.scale) << v << " " << count;
    }
  }
}

}  // namespace
