#pragma once
// String comparisons and helpers with the game's (C#) meaning. Ordinal order is the order of UTF-16
// code units; ignore-case compares upper-case both sides with the invariant simple mapping (Latin,
// Greek, Cyrillic, Armenian and full-width letters; other scripts have no case here).
#include <string>
#include <string_view>
#include <vector>

namespace engine::text {

// string.CompareOrdinal: negative, zero or positive.
int CompareOrdinal(std::string_view a, std::string_view b);
inline bool EqualsOrdinal(std::string_view a, std::string_view b) { return a == b; }
int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b);
bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithOrdinal(std::string_view s, std::string_view prefix);
bool EndsWithOrdinal(std::string_view s, std::string_view suffix);

char32_t ToUpperInvariant(char32_t cp);
char32_t ToLowerInvariant(char32_t cp);
std::string ToUpperInvariant(std::string_view s);
std::string ToLowerInvariant(std::string_view s);

// char.IsWhiteSpace.
bool IsWhiteSpace(char32_t cp);
// string.Trim() / TrimStart() / TrimEnd(): white space as char.IsWhiteSpace.
std::string_view Trim(std::string_view s);
std::string_view TrimStart(std::string_view s);
std::string_view TrimEnd(std::string_view s);
bool IsNullOrWhiteSpace(std::string_view s);

// string.Split: empty pieces kept unless removeEmpty; an empty separator gives the whole text.
std::vector<std::string> Split(std::string_view s, std::string_view separator, bool removeEmpty = false);
std::vector<std::string> Split(std::string_view s, char separator, bool removeEmpty = false);
// string.Replace (ordinal); an empty `from` gives the text unchanged.
std::string Replace(std::string_view s, std::string_view from, std::string_view to);
std::string Join(std::string_view separator, const std::vector<std::string>& parts);

}  // namespace engine::text
