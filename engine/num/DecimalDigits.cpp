#include "engine/num/DecimalDigits.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/num/Num.h"

namespace engine::num {
namespace {

// Trailing zeros can go without touching scale, because the value is read as a fraction: 0.950 and
// 0.95 are equal.
void Trim(DecimalDigits& d) {
  size_t end = d.digits.find_last_not_of('0');
  d.digits.resize(end == std::string::npos ? 0 : end + 1);
  if (d.digits.empty()) d.scale = 0;
}

// Reads "d.ddde±x" as written by to_chars in scientific form.
DecimalDigits FromScientific(const char* p, const char* end, bool negative) {
  DecimalDigits d;
  d.negative = negative;
  int exp = 0;
  for (; p < end; ++p) {
    if (*p >= '0' && *p <= '9') {
      d.digits.push_back(*p);
    } else if (*p == 'e') {
      // from_chars accepts a minus sign but not a plus, so a '+' has to be skipped.
      std::from_chars(p + (p[1] == '+' ? 2 : 1), end, exp);
      break;
    }
  }
  size_t first = d.digits.find_first_not_of('0');
  if (first == std::string::npos) return {{}, 0, negative};
  d.digits.erase(0, first);
  // Scientific form has one digit before the point and this form has none, hence the extra one:
  // 1.2345e+03 becomes 0.12345 × 10^4.
  d.scale = exp + 1;
  Trim(d);
  return d;
}

}  // namespace

DecimalDigits DecimalDigits::FromInteger(uint64_t magnitude, bool negative) {
  DecimalDigits d;
  d.negative = negative && magnitude != 0;
  if (magnitude == 0) return d;
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  d.digits.assign(buf, r.ptr);
  d.scale = static_cast<int>(d.digits.size());
  Trim(d);
  return d;
}

DecimalDigits DecimalDigits::FromInt64(int64_t v) {
  // Negating as unsigned gives 2^63 for INT64_MIN, where signed negation would overflow.
  uint64_t mag = v < 0 ? 0ull - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return FromInteger(mag, v < 0);
}

DecimalDigits DecimalDigits::Exact(double v) {
  DecimalDigits d;
  d.negative = std::signbit(v);
  double a = std::fabs(v);
  if (a == 0.0 || !std::isfinite(a)) return d;
  // a = mant × 2^(e - 53) with an integral 53-bit mant; its fraction has exactly -(e - 53 + tz) digits.
  int e = 0;
  double m = std::frexp(a, &e);
  uint64_t mant = static_cast<uint64_t>(std::ldexp(m, 53));
  // For 0.375, frexp gives 0.75 and e = -1; mant is 3 × 2^51, so exp2 = -1 - 53 + 51 = -3 and
  // three decimals are printed.
  int exp2 = e - 53 + __builtin_ctzll(mant);
  int fracDigits = exp2 < 0 ? -exp2 : 0;
  // The 330 extra bytes hold the up to 309 integer digits of a double, the decimal point and the
  // terminator.
  std::string text(static_cast<size_t>(fracDigits) + 330, '\0');
  int n = std::snprintf(text.data(), text.size(), "%.*f", fracDigits, a);
  text.resize(n > 0 ? static_cast<size_t>(n) : 0);
  // printf writes the locale's decimal point; whatever it is, it is the one non-digit.
  size_t point = text.find_first_not_of("0123456789");
  size_t intDigits = point == std::string::npos ? text.size() : point;
  if (point != std::string::npos) text.erase(point, text.find_first_of("0123456789", point) - point);
  size_t first = text.find_first_not_of('0');
  if (first == std::string::npos) return d;
  d.digits = text.substr(first);
  // For 0.375 the text is now "0375": one integer digit less one leading zero gives scale 0.
  d.scale = static_cast<int>(intDigits) - static_cast<int>(first);
  Trim(d);
  return d;
}

DecimalDigits DecimalDigits::Shortest(double v) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  return FromScientific(buf, r.ptr, std::signbit(v));
}

// Needs its own overload: widened to double, 0.1f would need many more digits than "1" to read
// back.
DecimalDigits DecimalDigits::Shortest(float v) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific);
  return FromScientific(buf, r.ptr, std::signbit(v));
}

DecimalDigits DecimalDigits::Significant(double v, int count, Ties ties) {
  if (count >= 1 && count <= 30 && v != 0.0 && std::isfinite(v)) {
    // Two more digits, correctly rounded, decide the rounding unless they read exactly "50".
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, count + 1);
    DecimalDigits d = FromScientific(buf, r.ptr, std::signbit(v));
    size_t c = static_cast<size_t>(count);
    // A "5" or "50" here may itself have been rounded from just below or above the half. For 0.125
    // at count 2 the digits are "125", so Exact() decides; 0.1251 gives "1251" and is settled
    // here.
    bool ambiguous = d.digits.size() > c && d.digits[c] == '5' && (d.digits.size() == c + 1 || d.digits[c + 1] == '0');
    if (!ambiguous) {
      d.RoundAt(count, ties);
      return d;
    }
  }
  DecimalDigits d = Exact(v);
  d.RoundAt(count, ties);
  return d;
}

void DecimalDigits::RoundAt(int count, Ties ties) {
  int len = static_cast<int>(digits.size());
  if (count < 0) {
    digits.clear();
  } else if (count < len) {
    char dropped = digits[static_cast<size_t>(count)];
    bool tie = dropped == '5' && count + 1 == len;
    // With no digit kept, the neighbour is 0 and counts as even.
    bool oddBefore = count > 0 && (digits[static_cast<size_t>(count - 1)] - '0') % 2 == 1;
    // When it is no tie, a dropped '5' has more digits behind it and so lies above the half.
    bool up = tie ? ties == Ties::AwayFromZero || oddBefore : dropped >= '5';
    digits.resize(static_cast<size_t>(count));
    if (up) {
      // Trailing nines carry to the left: 1295 at three digits goes from "129" to "13". If all are
      // nines, as in 9995, the result is "1" with scale one higher.
      int i = count;
      while (i > 0 && digits[static_cast<size_t>(i - 1)] == '9') --i;
      if (i == 0) {
        digits = "1";
        ++scale;
      } else {
        digits.resize(static_cast<size_t>(i));
        ++digits[static_cast<size_t>(i - 1)];
      }
    }
  }
  Trim(*this);
}

double DecimalDigits::ToDouble() const {
  if (digits.empty()) return negative ? -0.0 : 0.0;
  std::string text = "0." + digits + "e" + std::to_string(scale);
  double v = 0.0;
  auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  // from_chars leaves v unchanged when out of range, so the sign of scale tells overflow from
  // underflow.
  if (r.ec == std::errc::result_out_of_range) v = scale > 0 ? HUGE_VAL : 0.0;
  return negative ? -v : v;
}

float DecimalRound(float value, int digits) {
  // The decimal type holds magnitudes below about 7.9e28.
  if (!std::isfinite(value) || std::fabs(value) >= 7.9e28f) return value;
  DecimalDigits d = DecimalDigits::Significant(value, 7);
  // scale + digits is the number of digits to keep. 1.005f reads as "1005" with scale 1, so two
  // decimals keep three digits and give 1.01; 0.0001 has scale -3, so the count is -1 and the
  // result is zero.
  d.RoundAt(d.scale + std::clamp(digits, 0, 28));
  // decimal has no negative zero.
  return d.IsZero() ? 0.0f : static_cast<float>(d.ToDouble());
}

int32_t DecimalRoundToInt(float value) { return ToInt32(DecimalRound(value, 0)); }

}  // namespace engine::num
