/*
 * Turns integers and floating-point values into text under .NET-style standard formats ("N2",
 * "X4") and custom patterns ("#,##0.00"). The ToString overloads reduce their value to a magnitude
 * or a double and pass it to FormatInteger or FormatFloating, which ask ParseStandard which family
 * the format belongs to. Apart from plain integer G, D and X, the value becomes a DecimalDigits
 * buffer that is rounded in place and then written by the Append functions. A format that doesn't
 * fit the type logs a warning and the value is written as "G".
 */
#include "engine/text/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/num/DecimalDigits.h"

namespace engine::text {
namespace {

using num::DecimalDigits;
using num::Ties;

enum class Kind { Integer, Single, Double };

constexpr int kMaxPrecision = 999;  // beyond this a precision is refused rather than allocated
constexpr std::string_view kPerMille = "\xE2\x80\xB0";

// A standard format is a letter and nothing but digits after it; 0 means a custom pattern.
char ParseStandard(std::string_view f, int& precision, bool& valid) {
  // A precision of -1 means none was given, which the callers replace with the default of each
  // letter.
  precision = -1;
  valid = true;
  if (f.empty()) return 'G';
  char c = f[0];
  if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return 0;
  if (f.size() == 1) return c;
  long n = 0;
  for (size_t i = 1; i < f.size(); ++i) {
    // One character that is no digit turns the whole format into a custom pattern: "N2" is
    // standard, "N2x" is not.
    if (f[i] < '0' || f[i] > '9') return 0;
    // Clamping at 1000 on each step keeps a long run of digits from overflowing while still
    // marking it as too large.
    n = std::min<long>(n * 10 + (f[i] - '0'), kMaxPrecision + 1);
  }
  if (n > kMaxPrecision) valid = false;
  precision = static_cast<int>(n);
  return c;
}

void LogBadFormat(std::string_view format, const char* what) {
  std::string msg = "Number format \"";
  msg.append(format);
  msg += "\" does not apply to ";
  msg += what;
  msg += "; written as \"G\"";
  Debug::LogWarning(msg);
}

// Pads the exponent with zeros to `minDigits`: 5 with 'E', three digits and a positive sign gives
// "E+005".
void AppendExponent(std::string& out, int value, char expChar, int minDigits, bool positiveSign) {
  out += expChar;
  if (value < 0) {
    out += '-';
    value = -value;
  } else if (positiveSign) {
    out += '+';
  }
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, value);
  int len = static_cast<int>(r.ptr - buf);
  for (int i = len; i < minDigits; ++i) out += '0';
  out.append(buf, r.ptr);
}

// Digits past the stored ones count as zeros, so a buffer needs no trailing zeros.
char DigitAt(const DecimalDigits& d, size_t i) { return i < d.digits.size() ? d.digits[i] : '0'; }

// `scale` is the number of digits before the decimal point: 1234.5 is "12345" with scale 4, and
// two grouped decimals give "1,234.50". Extra digits are cut off here, not rounded, so the caller
// must call RoundAt first.
void AppendFixed(std::string& out, const DecimalDigits& d, int decimals, bool group) {
  int digPos = d.scale;
  size_t cur = 0;
  if (digPos > 0) {
    for (int i = 0; i < digPos; ++i) {
      out += DigitAt(d, static_cast<size_t>(i));
      int left = digPos - 1 - i;
      if (group && left > 0 && left % 3 == 0) out += ',';
    }
    cur = std::min(static_cast<size_t>(digPos), d.digits.size());
  } else {
    out += '0';
  }
  if (decimals > 0) {
    out += '.';
    // A negative scale stands for zeros between the point and the first digit: 0.05 is "5" with
    // scale -1, so one zero is written before the 5.
    if (digPos < 0) {
      int zeros = std::min(-digPos, decimals);
      out.append(static_cast<size_t>(zeros), '0');
      decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out += cur < d.digits.size() ? d.digits[cur++] : '0';
  }
}

void AppendGeneral(std::string& out, const DecimalDigits& d, int maxDigits, char expChar) {
  int digPos = d.scale;
  bool scientific = false;
  // Plain notation covers scales from -3 to `maxDigits`. 0.0001 has scale -3 and stays "0.0001";
  // 0.00001 has scale -4 and becomes "1E-05".
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  size_t cur = 0;
  if (digPos > 0) {
    do {
      out += cur < d.digits.size() ? d.digits[cur++] : '0';
    } while (--digPos > 0);
  } else {
    out += '0';
  }
  if (cur < d.digits.size() || digPos < 0) {
    out += '.';
    for (; digPos < 0; ++digPos) out += '0';
    out.append(d.digits, cur);
  }
  if (scientific) AppendExponent(out, d.scale - 1, expChar, 2, true);
}

// `maxDigits` includes the digit before the point, so "E2" arrives as 3 and 1234.5 gives
// "1.23E+003".
void AppendScientific(std::string& out, const DecimalDigits& d, int maxDigits, char expChar) {
  size_t cur = 0;
  out += cur < d.digits.size() ? d.digits[cur++] : '0';
  if (maxDigits != 1) out += '.';
  while (--maxDigits > 0) out += cur < d.digits.size() ? d.digits[cur++] : '0';
  AppendExponent(out, d.IsZero() ? 0 : d.scale - 1, expChar, 3, true);
}

// The standard formats on prepared digits; false for a letter that is not one of them. `ties` is how
// the digits round at the format's precision.
bool AppendStandard(std::string& out, DecimalDigits& d, char fmt, int maxDigits, Ties ties) {
  switch (fmt) {
    case 'C':
    case 'c':
      if (maxDigits < 0) maxDigits = 2;
      // RoundAt counts positions from the first digit, so the decimals are added to the scale.
      d.RoundAt(d.scale + maxDigits, ties);
      if (d.negative) out += '(';
      out += "\xC2\xA4";  // the invariant currency sign
      AppendFixed(out, d, maxDigits, true);
      if (d.negative) out += ')';
      return true;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      if (maxDigits < 0) maxDigits = 2;
      d.RoundAt(d.scale + maxDigits, ties);
      if (d.negative) out += '-';
      AppendFixed(out, d, maxDigits, fmt == 'N' || fmt == 'n');
      return true;
    case 'E':
    case 'e':
      if (maxDigits < 0) maxDigits = 6;
      ++maxDigits;
      d.RoundAt(maxDigits, ties);
      if (d.negative) out += '-';
      AppendScientific(out, d, maxDigits, fmt);
      return true;
    case 'G':
    case 'g':
      // Without a precision the stored digit count is used, so no digit is rounded away.
      if (maxDigits < 1) maxDigits = static_cast<int>(d.digits.size());
      d.RoundAt(maxDigits, ties);
      if (d.negative) out += '-';
      AppendGeneral(out, d, maxDigits, fmt == 'G' ? 'E' : 'e');
      return true;
    case 'P':
    case 'p':
      if (maxDigits < 0) maxDigits = 2;
      // Adding 2 to the scale multiplies by 100 without touching the digits: 0.125 becomes "12.50
      // %". It must come before the rounding, which depends on the scale.
      d.scale += 2;
      d.RoundAt(d.scale + maxDigits, ties);
      if (d.negative) out += '-';
      AppendFixed(out, d, maxDigits, true);
      out += " %";
      return true;
    default:
      return false;
  }
}

// Returns where the given section starts, or 0, the start of the first section, when it is missing
// or empty. In "0;(0)" section 1 starts at 2; in "0;;0" it is empty and gives 0. Semicolons inside
// quotes or after a backslash don't separate sections.
size_t FindSection(std::string_view f, int section) {
  if (section == 0) return 0;
  size_t src = 0;
  while (src < f.size()) {
    char ch = f[src++];
    switch (ch) {
      case '\'':
      case '"':
        while (src < f.size() && f[src++] != ch) {
        }
        break;
      case '\\':
        if (src < f.size()) ++src;
        break;
      case ';':
        if (--section != 0) break;
        if (src < f.size() && f[src] != ';') return src;
        return 0;
      default:
        break;
    }
  }
  return 0;
}

bool IsPerMille(std::string_view f, size_t i) { return f.substr(i, kPerMille.size()) == kPerMille; }

// Works in two passes over one section. The first counts placeholders, commas and scaling signs,
// then scales and rounds the digits; the second writes literals and digits using those counts. `d`
// is changed on the way, so it can't be used again for another format.
void AppendCustom(std::string& result, DecimalDigits& d, Kind kind, std::string_view f) {
  size_t section = FindSection(f, d.IsZero() ? 2 : d.negative ? 1 : 0);
  int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, scaleAdjust;
  int thousandCount = 0;
  bool scientific, thousandSeps;
  // Runs a second time only when rounding made the value zero and the pattern has a zero section
  // of its own. The value is zero by then, so the second round always reaches the break.
  while (true) {
    digitCount = 0;
    decimalPos = -1;
    firstDigit = INT_MAX;
    lastDigit = 0;
    scientific = false;
    thousandPos = -1;
    thousandSeps = false;
    scaleAdjust = 0;
    size_t src = section;
    while (src < f.size() && f[src] != ';') {
      if (IsPerMille(f, src)) {
        scaleAdjust += 3;
        src += kPerMille.size();
        continue;
      }
      char ch = f[src++];
      switch (ch) {
        case '#':
          ++digitCount;
          break;
        case '0':
          // `firstDigit` counts the placeholders before the first '0' and `lastDigit` those up to
          // and including the last one. Between them lie the positions that must be written even
          // when the number has no digit there.
          if (firstDigit == INT_MAX) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // Commas count only after a placeholder and before the point. A run of them at one
          // position is tallied in `thousandCount`, since what it means depends on where the point
          // turns out to be.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (src < f.size() && f[src++] != ch) {
          }
          break;
        case '\\':
          if (src < f.size()) ++src;
          break;
        case 'E':
        case 'e':
          // An 'E' is an exponent only with a zero after it, or a sign and a zero; otherwise it is
          // a literal.
          if ((src < f.size() && f[src] == '0') ||
              (src + 1 < f.size() && (f[src] == '+' || f[src] == '-') && f[src + 1] == '0')) {
            while (++src < f.size() && f[src] == '0') {
            }
            scientific = true;
          }
          break;
        default:
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // Commas right before the point divide by 1000 each, and commas elsewhere ask for grouping.
      // "0,," lowers the scale by 6, so 1234567 is written as "1".
      if (thousandPos == decimalPos) {
        scaleAdjust -= thousandCount * 3;
      } else {
        thousandSeps = true;
      }
    }
    if (!d.IsZero()) {
      d.scale += scaleAdjust;
      // Scaling comes first, so that rounding happens at the last decimal shown. A scientific
      // pattern spreads the significant digits over all its placeholders, hence `digitCount`
      // alone.
      d.RoundAt(scientific ? digitCount : d.scale + digitCount - decimalPos);
      if (d.IsZero()) {
        if (kind == Kind::Integer) d.negative = false;
        size_t zeroSection = FindSection(f, 2);
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      if (kind == Kind::Integer) d.negative = false;
      d.scale = 0;
    }
    break;
  }

  // From here both are relative to the point: how many integer positions must be filled, and minus
  // the number of decimals that must be. "0.0#" gives 1 and -1.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos, adjust;
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    // `digPos` is the number of integer positions still to pass. `adjust` is positive for digits
    // that have no placeholder and negative for placeholders ahead of the number: 1234 in "00"
    // gives 2, 5 in "000" gives -2.
    digPos = std::max(d.scale, decimalPos);
    adjust = d.scale - decimalPos;
  }

  // Digit positions after which a group separator goes, from the right.
  std::vector<int> sepPos;
  if (thousandSeps) {
    int total = digPos + (adjust < 0 ? adjust : 0);
    int numDigits = std::max(firstDigit, total);
    // A separator needs at least one digit to its left, so 1234567 gets positions 3 and 6 and 123
    // gets none. The list is used from its end, as digits are written from the left.
    for (int g = 3; numDigits > g; g += 3) sepPos.push_back(g);
  }
  int sepCtr = static_cast<int>(sepPos.size()) - 1;

  // A pattern with a negative section writes the sign of negatives itself: a negative that rounded to
  // zero and fell back to the first section ("+0.00;-0.00" with -0.001) takes no extra sign.
  bool signInPattern = d.negative && FindSection(f, 1) != 0;
  std::string s;
  // With scale 0 the sign is left until after the loop, where it is added only if the pattern
  // wrote something.
  if (d.negative && section == 0 && d.scale != 0 && !signInPattern) s += '-';
  auto groupAfterDigit = [&] {
    if (thousandSeps && digPos > 1 && sepCtr >= 0 && digPos == sepPos[static_cast<size_t>(sepCtr)] + 1) {
      s += ',';
      --sepCtr;
    }
  };

  bool decimalWritten = false;
  size_t cur = 0;
  const size_t len = d.digits.size();
  size_t src = section;
  while (src < f.size() && f[src] != ';') {
    bool perMille = IsPerMille(f, src);
    char ch = f[src++];
    // Surplus digits go out before the first placeholder or point, so no integer digit is lost:
    // 1234 in "00" writes "12" here and then "34". Literals ahead of that placeholder stay in
    // front of the number.
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      while (adjust > 0) {
        s += cur < len ? d.digits[cur++] : '0';
        groupAfterDigit();
        --digPos;
        --adjust;
      }
    }
    if (perMille) {
      s += kPerMille;
      src += kPerMille.size() - 1;
      continue;
    }
    switch (ch) {
      case '#':
      case '0': {
        char c;
        // The number has not started yet, so a zero is written only at a required position: 5 in
        // "#00" skips the '#', then gives "05".
        if (adjust < 0) {
          ++adjust;
          c = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Once the digits run out, zeros go on only to the last required decimal: 1.5 in "0.00#"
          // is "1.50".
          c = cur < len ? d.digits[cur++] : digPos > lastDigit ? '0' : '\0';
        }
        if (c != '\0') {
          s += c;
          groupAfterDigit();
        }
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point appears only if a decimal is required or digits remain, so 5 in "0.##" is "5"
        // with no point.
        if (lastDigit < 0 || (decimalPos < digitCount && cur < len)) {
          s += '.';
          decimalWritten = true;
        }
        break;
      case '%':
        s += '%';
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (src < f.size() && f[src] != ch) s += f[src++];
        if (src < f.size()) ++src;
        break;
      case '\\':
        if (src < f.size()) s += f[src++];
        break;
      case 'E':
      case 'e': {
        if (!scientific) {
          s += ch;
          if (src < f.size() && (f[src] == '+' || f[src] == '-')) s += f[src++];
          while (src < f.size() && f[src] == '0') s += f[src++];
          break;
        }
        bool positiveSign = false;
        int zeros = 0;
        // In "E00" the first zero is counted here. With a sign, the loop below steps over the sign
        // and counts the zeros itself.
        if (src < f.size() && f[src] == '0') {
          ++zeros;
        } else if (src + 1 < f.size() && f[src] == '+' && f[src + 1] == '0') {
          positiveSign = true;
        } else if (!(src + 1 < f.size() && f[src] == '-' && f[src + 1] == '0')) {
          s += ch;
          break;
        }
        while (++src < f.size() && f[src] == '0') ++zeros;
        // The exponent makes up for the integer placeholders already filled: 1234 in "0.0E+0" has
        // scale 4 and one such placeholder, which gives "1.2E+3".
        AppendExponent(s, d.IsZero() ? 0 : d.scale - decimalPos, ch, std::min(zeros, 10), positiveSign);
        // Clearing the flag makes a later 'E' in the same section a literal.
        scientific = false;
        break;
      }
      default:
        s += ch;
        break;
    }
  }
  if (d.negative && section == 0 && d.scale == 0 && !s.empty() && !signInPattern) s.insert(s.begin(), '-');
  result += s;
}

// Integers: D and X write the value directly; everything else goes through the digit buffer.
std::string FormatInteger(uint64_t magnitude, bool negative, uint64_t bits, std::string_view format) {
  int precision;
  bool valid;
  char fmt = ParseStandard(format, precision, valid);
  // Clearing bit 0x20 folds ASCII letters to upper case and leaves the 0 of a custom pattern as it
  // is.
  char upper = static_cast<char>(fmt & ~0x20);
  std::string out;
  // "G" with a precision is excluded because it may have to round, which needs the digit buffer.
  if (valid && ((upper == 'G' && precision < 1) || upper == 'D')) {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
    if (negative) out += '-';
    for (int i = static_cast<int>(r.ptr - buf); i < precision; ++i) out += '0';
    out.append(buf, r.ptr);
    return out;
  }
  if (valid && upper == 'X') {
    char buf[24];
    auto r = std::to_chars(buf, buf + sizeof buf, bits, 16);
    for (int i = static_cast<int>(r.ptr - buf); i < precision; ++i) out += '0';
    for (char* p = buf; p < r.ptr; ++p) out += fmt == 'X' && *p >= 'a' ? static_cast<char>(*p - 32) : *p;
    return out;
  }
  DecimalDigits d = DecimalDigits::FromInteger(magnitude, negative);
  if (fmt == 0) {
    AppendCustom(out, d, Kind::Integer, format);
    return out;
  }
  // Integer digits round half away from zero.
  if (!valid || upper == 'R' || !AppendStandard(out, d, fmt, precision, Ties::AwayFromZero)) {
    LogBadFormat(format, "an integer");
    // The empty format parses as a valid "G" without precision, so this call returns from the
    // first branch and can't recurse further.
    return FormatInteger(magnitude, negative, bits, {});
  }
  return out;
}

std::string FormatFloating(double v, Kind kind, std::string_view format) {
  // These values have no digits, so they are answered before the format is looked at.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v < 0 ? "-Infinity" : "Infinity";
  int precision;
  bool valid;
  char fmt = ParseStandard(format, precision, valid);
  std::string out;
  if (fmt == 0) {
    // Custom patterns see at most 7 significant digits of a float or 15 of a double; further
    // placeholders get no more of the value.
    DecimalDigits d = DecimalDigits::Significant(v, kind == Kind::Single ? 7 : 15, Ties::ToEven);
    AppendCustom(out, d, kind, format);
    return out;
  }
  char upper = static_cast<char>(fmt & ~0x20);
  if (valid && (upper == 'R' || (upper == 'G' && precision <= 0))) {
    // Casting back to float finds the shortest digits that identify the float, not those of its
    // widened double.
    DecimalDigits d = kind == Kind::Single ? DecimalDigits::Shortest(static_cast<float>(v))
                                           : DecimalDigits::Shortest(v);
    // Short values keep their plain form up to the type's round-trip digit count.
    int maxDigits = std::max(static_cast<int>(d.digits.size()), kind == Kind::Single ? 9 : 17);
    // For a float the limit is at least 9, so 1e8 stays plain and 1e9, with scale 10, becomes
    // "1E+09".
    AppendStandard(out, d, fmt == 'r' || fmt == 'g' ? 'g' : 'G', maxDigits, Ties::ToEven);
    return out;
  }
  if (valid && upper != 'D' && upper != 'X') {
    // Exact digits make a tie a real one: 1234.5 under "N0" goes to the even "1,234", 1235.5 to
    // "1,236".
    DecimalDigits d = DecimalDigits::Exact(v);
    if (AppendStandard(out, d, fmt, precision, Ties::ToEven)) return out;
  }
  LogBadFormat(format, kind == Kind::Single ? "a float" : "a double");
  return FormatFloating(v, kind, {});
}

}  // namespace

std::string ToString(int32_t v, std::string_view format) {
  // Widening and then subtracting as unsigned gives the right magnitude even for the smallest int,
  // whose negation doesn't fit its own type.
  uint64_t mag = v < 0 ? 0ull - static_cast<uint64_t>(static_cast<int64_t>(v)) : static_cast<uint64_t>(v);
  // The cast to 32 bits keeps "X" at eight digits: -1 is "FFFFFFFF".
  return FormatInteger(mag, v < 0, static_cast<uint32_t>(v), format);
}

std::string ToString(uint32_t v, std::string_view format) { return FormatInteger(v, false, v, format); }

std::string ToString(int64_t v, std::string_view format) {
  uint64_t mag = v < 0 ? 0ull - static_cast<uint64_t>(v) : static_cast<uint64_t>(v);
  return FormatInteger(mag, v < 0, static_cast<uint64_t>(v), format);
}

std::string ToString(uint64_t v, std::string_view format) { return FormatInteger(v, false, v, format); }

// Widening a float to double loses nothing; Kind::Single keeps the digit limits those of a float.
std::string ToString(float v, std::string_view format) { return FormatFloating(v, Kind::Single, format); }

std::string ToString(double v, std::string_view format) { return FormatFloating(v, Kind::Double, format); }

}  // namespace engine::text
