/*
 * Compares, case-maps, trims, splits and joins UTF-8 text so that ordering and case rules follow
 * UTF-16 code units. Comparisons run both texts through a pair of Units readers, which decode with
 * NextCodePoint, optionally upper-case, and hand out one code unit at a time until the first
 * difference. Case mapping looks in two range tables and then in a short list of single
 * exceptions. The trimming functions return views into the caller's text, so that text must
 * outlive the result, while splitting and replacing build new strings.
 */
#include "engine/text/Text.h"

#include "engine/text/Utf16.h"

namespace engine::text {
namespace {

struct Shift {
  char32_t first, last;
  int delta;  // lower = upper + delta
};
// Upper-case ranges and the distance to their lower-case letters.
constexpr Shift kShifts[] = {
    {0x41, 0x5A, 32},    {0xC0, 0xD6, 32},    {0xD8, 0xDE, 32},    {0x391, 0x3A1, 32},  {0x3A3, 0x3AB, 32},
    {0x388, 0x38A, 37},  {0x386, 0x386, 38},  {0x38C, 0x38C, 64},  {0x38E, 0x38F, 63},  {0x410, 0x42F, 32},
    {0x400, 0x40F, 80},  {0x531, 0x556, 48},  {0xFF21, 0xFF3A, 32},
};
// Alternating upper, lower letters from `first` on.
struct Pairs {
  char32_t first, last;
};
// Each range starts on an upper-case letter, so parity is counted from `first`, not from the code
// point itself. U+0139 is odd and upper, and U+013A lies 1 after it, so it maps back to U+0139.
constexpr Pairs kPairs[] = {
    {0x100, 0x12F},  {0x132, 0x137},  {0x139, 0x148},  {0x14A, 0x177}, {0x179, 0x17E},
    {0x1A0, 0x1A1},  {0x1AF, 0x1B0},  {0x460, 0x481},  {0x48A, 0x4BF}, {0x4C1, 0x4CE},
    {0x4D0, 0x4FF},  {0x1E00, 0x1E95}, {0x1EA0, 0x1EFF},
};

// Yields the UTF-16 code units of UTF-8 text, optionally upper-cased.
class Units {
 public:
  Units(std::string_view s, bool upper) : s_(s), upper_(upper) {}
  // -1 at the end.
  int Next() {
    // A character above U+FFFF gives two units; the second waits in low_ for the following call.
    // Zero can mean "nothing waiting" because a low surrogate is at least 0xDC00.
    if (low_ != 0) {
      int u = low_;
      low_ = 0;
      return u;
    }
    if (pos_ >= s_.size()) return -1;
    char32_t cp = NextCodePoint(s_, pos_);
    if (upper_) cp = ToUpperInvariant(cp);
    if (cp < 0x10000) return static_cast<int>(cp);
    // U+1F600 leaves 0xF600 here: the top bits 0x3D give 0xD83D now, and the low ten bits 0x200
    // give 0xDE00 next.
    cp -= 0x10000;
    low_ = static_cast<int>(0xDC00 + (cp & 0x3FF));
    return static_cast<int>(0xD800 + (cp >> 10));
  }

 private:
  std::string_view s_;
  size_t pos_ = 0;
  int low_ = 0;
  bool upper_;
};

int CompareUnits(std::string_view a, std::string_view b, bool ignoreCase) {
  Units ua(a, ignoreCase), ub(b, ignoreCase);
  while (true) {
    int x = ua.Next(), y = ub.Next();
    // The end marker -1 is below all code units, so a text that is a prefix of the other sorts
    // first.
    if (x != y) return x < y ? -1 : 1;
    if (x < 0) return 0;
  }
}

}  // namespace

char32_t ToUpperInvariant(char32_t cp) {
  if (cp < 0x80) return cp >= 'a' && cp <= 'z' ? cp - 32 : cp;
  for (const auto& r : kShifts) {
    // The table holds upper-case ranges, so the lower-case range is found by moving both ends up
    // by delta.
    char32_t lo = r.first + static_cast<char32_t>(r.delta), hi = r.last + static_cast<char32_t>(r.delta);
    if (cp >= lo && cp <= hi) return cp - static_cast<char32_t>(r.delta);
  }
  for (const auto& p : kPairs) {
    if (cp >= p.first && cp <= p.last) return (cp - p.first) % 2 == 1 ? cp - 1 : cp;
  }
  // One-way cases: final sigma U+03C2 goes to U+03A3, whose lower case is U+03C3, and dotless
  // U+0131 goes to I, whose lower case is i. Neither survives a round trip.
  switch (cp) {
    case 0xFF: return 0x178;
    case 0x131: return 'I';
    case 0x3C2: return 0x3A3;
    default: return cp;
  }
}

char32_t ToLowerInvariant(char32_t cp) {
  if (cp < 0x80) return cp >= 'A' && cp <= 'Z' ? cp + 32 : cp;
  for (const auto& r : kShifts) {
    if (cp >= r.first && cp <= r.last) return cp + static_cast<char32_t>(r.delta);
  }
  for (const auto& p : kPairs) {
    if (cp >= p.first && cp <= p.last) return (cp - p.first) % 2 == 0 ? cp + 1 : cp;
  }
  switch (cp) {
    case 0x178: return 0xFF;
    case 0x130: return 'i';
    default: return cp;
  }
}

namespace {
template <class Map>
std::string MapText(std::string_view s, Map map) {
  std::string out;
  // Only a first guess, since the length can change: an invalid byte becomes the three bytes of
  // U+FFFD, and U+0131 shrinks to one byte when upper-cased.
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    unsigned char b = static_cast<unsigned char>(s[pos]);
    if (b < 0x80) {
      out += static_cast<char>(map(b));
      ++pos;
    } else {
      AppendUtf8(out, map(NextCodePoint(s, pos)));
    }
  }
  return out;
}
}  // namespace

std::string ToUpperInvariant(std::string_view s) {
  return MapText(s, [](char32_t c) { return ToUpperInvariant(c); });
}
std::string ToLowerInvariant(std::string_view s) {
  return MapText(s, [](char32_t c) { return ToLowerInvariant(c); });
}

int CompareOrdinal(std::string_view a, std::string_view b) {
  // Skip the common bytes, backing up to the start of the character they end in.
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  // Two characters can share their leading bytes: ED 95 9C and ED 95 9D differ in the third only.
  // Comparing from there would decode each stray byte as U+FFFD and call them equal, so i returns
  // to the ED.
  while (i > 0 && (static_cast<unsigned char>(a[i - 1]) & 0x80) != 0) {
    --i;
    if ((static_cast<unsigned char>(a[i]) & 0xC0) == 0xC0) break;
  }
  return CompareUnits(a.substr(i), b.substr(i), false);
}

int CompareOrdinalIgnoreCase(std::string_view a, std::string_view b) { return CompareUnits(a, b, true); }

bool EqualsOrdinalIgnoreCase(std::string_view a, std::string_view b) {
  // Equal bytes settle it early, but different lengths do not mean unequal: two-byte U+0131
  // matches the one-byte I.
  if (a.size() == b.size() && a == b) return true;
  return CompareUnits(a, b, true) == 0;
}

bool StartsWithOrdinal(std::string_view s, std::string_view prefix) { return s.starts_with(prefix); }
bool EndsWithOrdinal(std::string_view s, std::string_view suffix) { return s.ends_with(suffix); }

bool IsWhiteSpace(char32_t c) {
  // U+FFFD is not in the set, so an invalid byte stops a trim.
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::string_view TrimStart(std::string_view s) {
  size_t pos = 0;
  while (pos < s.size()) {
    size_t next = pos;
    if (!IsWhiteSpace(NextCodePoint(s, next))) break;
    pos = next;
  }
  return s.substr(pos);
}

std::string_view TrimEnd(std::string_view s) {
  // Characters are decoded forwards, so the whole text is walked. If all of it is white space, end
  // stays 0 and the result is empty.
  size_t end = 0;  // end of the last non-white character
  for (size_t pos = 0; pos < s.size();) {
    if (!IsWhiteSpace(NextCodePoint(s, pos))) end = pos;
  }
  return s.substr(0, end);
}

std::string_view Trim(std::string_view s) { return TrimEnd(TrimStart(s)); }

bool IsNullOrWhiteSpace(std::string_view s) { return Trim(s).empty(); }

std::vector<std::string> Split(std::string_view s, std::string_view separator, bool removeEmpty) {
  std::vector<std::string> parts;
  // An empty separator would be found at `start` again and again without moving on, so it is
  // handled before the loop.
  if (separator.empty()) {
    if (!(removeEmpty && s.empty())) parts.emplace_back(s);
    return parts;
  }
  size_t start = 0;
  while (true) {
    size_t at = s.find(separator, start);
    // When the text ends in a separator, start equals the size and the last piece is empty: "a,"
    // gives "a" and "".
    std::string_view piece = s.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
    if (!(removeEmpty && piece.empty())) parts.emplace_back(piece);
    if (at == std::string_view::npos) break;
    start = at + separator.size();
  }
  return parts;
}

std::vector<std::string> Split(std::string_view s, char separator, bool removeEmpty) {
  return Split(s, std::string_view(&separator, 1), removeEmpty);
}

std::string Replace(std::string_view s, std::string_view from, std::string_view to) {
  // An empty `from` would match without advancing and never leave the loop.
  if (from.empty()) return std::string(s);
  std::string out;
  size_t start = 0;
  while (true) {
    size_t at = s.find(from, start);
    if (at == std::string_view::npos) break;
    out.append(s.substr(start, at - start));
    out.append(to);
    // The search goes on behind the match in the source text, so inserted text is not searched
    // again: replacing "aa" by "b" in "aaa" gives "ba".
    start = at + from.size();
  }
  out.append(s.substr(start));
  return out;
}

std::string Join(std::string_view separator, const std::vector<std::string>& parts) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) {
    if (i > 0) out.append(separator);
    out.append(parts[i]);
  }
  return out;
}

}  // namespace engine::text
