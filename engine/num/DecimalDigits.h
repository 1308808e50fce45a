#pragma once
// A number as a decimal digit string, the shared ground of the .NET-style formatter and the decimal
// rounding helpers: value = 0.d1 d2 d3 ... × 10^scale. Rounding is half away from zero unless told to
// round an exact tie to the even digit, as the formatter does on the exact digits of a double or float
// (Math.Round's own rules live in Num.h).
#include <cstdint>
#include <string>

namespace engine::num {

// What RoundAt does with a dropped part of exactly one half.
enum class Ties { AwayFromZero, ToEven };

struct DecimalDigits {
  std::string digits;  // '0'..'9', no leading or trailing zeros; empty for zero
  int scale = 0;
  bool negative = false;

  bool IsZero() const { return digits.empty(); }

  static DecimalDigits FromInteger(uint64_t magnitude, bool negative);
  static DecimalDigits FromInt64(int64_t v);
  // Every digit of the binary value (a double has a finite decimal expansion). v must be finite.
  static DecimalDigits Exact(double v);
  // The shortest digits that read back as the same value. v must be finite.
  static DecimalDigits Shortest(double v);
  static DecimalDigits Shortest(float v);
  // The first `count` significant digits of the exact value (Exact then RoundAt, without writing every
  // digit when a few more already decide the rounding).
  static DecimalDigits Significant(double v, int count, Ties ties = Ties::AwayFromZero);

  // Keeps the first `count` digits, rounding the rest to nearest; trailing zeros go. A tie is a dropped
  // part of exactly "5": the digits must be exact for ToEven to mean the value's own tie. When no digit
  // is left the value is zero with scale 0 (the sign stays, as -0).
  void RoundAt(int count, Ties ties = Ties::AwayFromZero);

  double ToDouble() const;
};

// decimal arithmetic on a float: the value taken to 7 significant digits (as the float → decimal
// conversion does), then rounded to `digits` decimals half away from zero. Non-finite and huge values
// come back unchanged.
float DecimalRound(float value, int digits);
// The same to a whole number, as int32 (the minimum value when out of range).
int32_t DecimalRoundToInt(float value);

}  // namespace engine::num
