/*
 * Turns text into numbers along two paths, both of which report failure as nullopt. Integers
 * become a sign and a 64-bit magnitude first, and each public function then applies the range of
 * its own type. Floating point text is checked by hand and copied without sign and commas, and
 * std::from_chars converts the copy independently of the locale.
 */
#include "engine/text/NumberParse.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "engine/text/Text.h"

namespace engine::text {
namespace {

// NumberStyles white space: tab, line feed, vertical tab, form feed, carriage return, space.
std::string_view TrimNumberWhite(std::string_view s) {
  // Tab to carriage return are consecutive codes, so one range covers the five control characters.
  auto white = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
  while (!s.empty() && white(s.front())) s.remove_prefix(1);
  while (!s.empty() && white(s.back())) s.remove_suffix(1);
  return s;
}

// Sign and magnitude of an integer text; nullopt when it is not one or exceeds 64 bits.
std::optional<std::pair<bool, uint64_t>> ParseMagnitude(std::string_view s) {
  s = TrimNumberWhite(s);
  bool negative = false;
  // The sign is taken off here because from_chars accepts no '+', and no '-' for an unsigned type.
  // A second sign, as in "+-5", therefore fails below.
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  uint64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // The error code catches missing digits and overflow; the end pointer catches leftovers such as
  // the 'a' in "12a".
  if (r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return std::pair{negative, v};
}

template <class T>
std::optional<T> ParseFloating(std::string_view s) {
  s = TrimNumberWhite(s);
  bool negative = false;
  std::string_view body = s;
  if (!body.empty() && (body[0] == '-' || body[0] == '+')) {
    negative = body[0] == '-';
    body.remove_prefix(1);
  }
  constexpr T inf = std::numeric_limits<T>::infinity();
  if (EqualsOrdinalIgnoreCase(body, "Infinity") || body == "\xE2\x88\x9E") return negative ? -inf : inf;
  if (EqualsOrdinalIgnoreCase(body, "NaN")) return std::numeric_limits<T>::quiet_NaN();

  // Whole digits (with groups), fraction, exponent; groups are dropped before conversion.
  std::string clean;
  size_t i = 0;
  // significantWhole counts from the first nonzero digit, so "0100" gives 3; it serves only the
  // out-of-range case below.
  int wholeDigits = 0, fracDigits = 0, significantWhole = 0;
  for (; i < body.size() && ((body[i] >= '0' && body[i] <= '9') || body[i] == ','); ++i) {
    if (body[i] == ',') {
      // A comma needs a digit before it, but group sizes are not checked: "1,2,,3" reads as 123.
      if (wholeDigits == 0) return std::nullopt;
      continue;
    }
    ++wholeDigits;
    if (body[i] != '0' || significantWhole > 0) ++significantWhole;
    clean += body[i];
  }
  if (i < body.size() && body[i] == '.') {
    clean += '.';
    for (++i; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i, ++fracDigits) clean += body[i];
  }
  // Either side of the point may be empty ("5.", ".5"), but not both.
  if (wholeDigits + fracDigits == 0) return std::nullopt;
  int exponent = 0;
  if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
    size_t start = i++;
    clean += 'e';
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) clean += body[i++];
    size_t digits = 0;
    for (; i < body.size() && body[i] >= '0' && body[i] <= '9'; ++i, ++digits) {
      clean += body[i];
      // Stops growing at six digits, so a long exponent cannot overflow the int.
      if (exponent < 100000) exponent = exponent * 10 + (body[i] - '0');
    }
    if (digits == 0) return std::nullopt;
    if (body[start + 1] == '-') exponent = -exponent;
  }
  if (i != body.size()) return std::nullopt;
  T v{};
  auto r = std::from_chars(clean.data(), clean.data() + clean.size(), v);
  if (r.ec == std::errc::result_out_of_range) {
    // from_chars does not say which limit was passed, so the size decides: "1e400" gives 1 + 400 >
    // 0 and infinity, "1e-400" gives 1 - 400 and zero.
    v = significantWhole + exponent > 0 ? inf : T{0};
  } else if (r.ec != std::errc() || r.ptr != clean.data() + clean.size()) {
    return std::nullopt;
  }
  // Applied last, so "-0" keeps its sign as negative zero.
  return negative ? -v : v;
}

}  // namespace

std::optional<int32_t> TryParseInt32(std::string_view s) {
  auto m = ParseMagnitude(s);
  if (!m) return std::nullopt;
  auto [negative, v] = *m;
  // The negative side reaches one further: 2147483648 is valid only with a minus.
  if (negative ? v > 2147483648ull : v > 2147483647ull) return std::nullopt;
  return static_cast<int32_t>(negative ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
}

std::optional<int64_t> TryParseInt64(std::string_view s) {
  auto m = ParseMagnitude(s);
  if (!m) return std::nullopt;
  auto [negative, v] = *m;
  if (negative ? v > 9223372036854775808ull : v > 9223372036854775807ull) return std::nullopt;
  // Subtracting as unsigned is defined even for 2^63, which has no positive int64_t form.
  return negative ? static_cast<int64_t>(0ull - v) : static_cast<int64_t>(v);
}

std::optional<uint64_t> TryParseUInt64(std::string_view s) {
  auto m = ParseMagnitude(s);
  // "-0" is accepted as 0; other negatives fail.
  if (!m || (m->first && m->second != 0)) return std::nullopt;
  return m->second;
}

std::optional<double> TryParseDouble(std::string_view s) { return ParseFloating<double>(s); }
std::optional<float> TryParseFloat(std::string_view s) { return ParseFloating<float>(s); }

}  // namespace engine::text
