#pragma once
// Text is UTF-8 in the engine; where a rule counts characters it counts UTF-16 code units, as the
// game's strings do. Invalid UTF-8 bytes read as U+FFFD, one unit each; a cut through a surrogate
// pair leaves U+FFFD in the pair's place.
#include <cstddef>
#include <string>
#include <string_view>

namespace engine::text {

// Decodes the code point at `pos` and moves past it; U+FFFD (one byte consumed) for invalid input.
char32_t NextCodePoint(std::string_view s, size_t& pos);
void AppendUtf8(std::string& out, char32_t cp);

// string.Length.
size_t Utf16Length(std::string_view s);
// string.Substring(start, length) in code units; arguments past the end are clamped instead of
// failing, so the answer is always the overlap with the text.
std::string Utf16Substring(std::string_view s, size_t start, size_t length = std::string::npos);

std::u16string ToUtf16(std::string_view s);
std::string FromUtf16(std::u16string_view s);

}  // namespace engine::text
