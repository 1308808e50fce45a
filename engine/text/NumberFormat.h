#pragma once
// .NET-style number texts with the invariant culture ("," groups, "." decimal point, "NaN",
// "Infinity") whatever the machine's locale.
//
// Standard formats: a letter with an optional precision: C, D, E, F, G, N, P, R, X ("N0", "F2", "D2",
// "X2", "G"). An empty format is "G": integers in full, floats and doubles as the shortest text that
// reads back as the same value. Any other format is a custom pattern: '0' and '#' digit places, '.',
// ',' (groups, or a scale of 1000 right before the point), '%', "‰", "E+0" exponents, "pos;neg;zero"
// sections, quotes and '\' escapes ("#,###", "#,##0", "0.##", "00", "###.##").
//
// Format digits round half away from zero (2.5 with "0" gives "3"; Math.Round's half-to-even is
// num::RoundHalfEven). Custom patterns see a double as its first 15 significant digits and a float as
// its first 7, as .NET does. A format the value cannot take (D or X on a float, R on an integer, an
// unknown letter) is logged as a warning and the value is written as with "G".
#include <cstdint>
#include <string>
#include <string_view>

namespace engine::text {

std::string ToString(int32_t v, std::string_view format = {});
std::string ToString(uint32_t v, std::string_view format = {});
std::string ToString(int64_t v, std::string_view format = {});
std::string ToString(uint64_t v, std::string_view format = {});
std::string ToString(float v, std::string_view format = {});
std::string ToString(double v, std::string_view format = {});
inline std::string ToString(long long v, std::string_view format = {}) {
  return ToString(static_cast<int64_t>(v), format);
}
inline std::string ToString(unsigned long long v, std::string_view format = {}) {
  return ToString(static_cast<uint64_t>(v), format);
}
// bool.ToString().
inline std::string ToString(bool v) { return v ? "True" : "False"; }

}  // namespace engine::text
