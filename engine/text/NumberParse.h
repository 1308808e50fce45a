#pragma once
// int.TryParse / long.TryParse / double.TryParse with the invariant culture, whatever the machine's
// locale. Integers: optional white space, an optional sign, decimal digits; overflow fails. Floating
// point: also a decimal point, "," groups in the whole part, an exponent, and "NaN" / "Infinity" in any
// case; magnitudes beyond the type's range read as infinity, below it as zero.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine::text {

std::optional<int32_t> TryParseInt32(std::string_view s);
std::optional<int64_t> TryParseInt64(std::string_view s);
std::optional<uint64_t> TryParseUInt64(std::string_view s);
std::optional<double> TryParseDouble(std::string_view s);
std::optional<float> TryParseFloat(std::string_view s);

}  // namespace engine::text
