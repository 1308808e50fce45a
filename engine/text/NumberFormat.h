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
// The texts follow the current .NET runtime throughout, not the older .NET Framework rules:
// - Standard formats on a double or float round its exact binary value, an exact tie to the even digit:
//   0.125 "F2" gives "0.12", 0.5 "N0" "0", 505.0 "G2" "5E+02"; 1.005 "F2" gives "1.00" (the double is
//   1.00499...). A negative that rounds to zero keeps its sign ("-0").
// - Custom patterns see a double as its first 15 significant digits and a float as its first 7 (an
//   exact tie at that digit goes to even), and round those half away from zero to the pattern's places:
//   0.125 "0.00" gives "0.13", 2.675 "0.00" "2.68".
// - Integers round half away from zero wherever a format drops digits (505 "G2" gives "5.1E+02").
// - Sections "pos;neg;zero": a value that rounds to zero takes the zero section, or the first when there
//   is none; a pattern with a negative section writes the sign of negatives itself, so -0.001 with
//   "+0.00;-0.00" gives "+0.00".
// Math.Round keeps its own rules (num::RoundHalfEven and friends). A format the value cannot take (D or X
// on a float, R on an integer, an unknown letter) is logged as a warning and the value is written as
// with "G".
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
