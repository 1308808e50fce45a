/*
 * Converts between UTF-8 and UTF-16 and measures or cuts UTF-8 text in UTF-16 units. Reading UTF-8
 * goes through NextCodePoint, which moves the caller's position by at least one byte per call, so
 * loops over it end even on broken input. AppendUtf8 is the writing side and turns values that
 * cannot be encoded into U+FFFD.
 */
#include "engine/text/Utf16.h"

#include <cstdint>

namespace engine::text {

// `pos` must be below s.size(): the first byte is read without a check.
char32_t NextCodePoint(std::string_view s, size_t& pos) {
  auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
  unsigned char b0 = byte(pos);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra;
  char32_t cp;
  // The smallest code point that needs this many bytes; a lower result is an overlong form and is
  // refused below.
  char32_t min;
  // C0 and C1 could only start overlong forms, so they fall to the invalid branch.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    extra = 1;
    cp = b0 & 0x1F;
    min = 0x80;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    extra = 2;
    cp = b0 & 0x0F;
    min = 0x800;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    extra = 3;
    cp = b0 & 0x07;
    min = 0x10000;
  } else {
    ++pos;
    return 0xFFFD;
  }
  if (pos + static_cast<size_t>(extra) >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    unsigned char b = byte(pos + static_cast<size_t>(i));
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is consumed, so the byte that broke the sequence is read again: E2
      // followed by "a" gives U+FFFD and then "a".
      ++pos;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++pos;
    return 0xFFFD;
  }
  pos += static_cast<size_t>(extra) + 1;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t Utf16Length(std::string_view s) {
  size_t units = 0;
  for (size_t pos = 0; pos < s.size();) units += NextCodePoint(s, pos) >= 0x10000 ? 2 : 1;
  return units;
}

std::string Utf16Substring(std::string_view s, size_t start, size_t length) {
  // The default length is the largest size_t, so with start 1 a plain sum would wrap round to 0.
  size_t end = length > SIZE_MAX - start ? SIZE_MAX : start + length;
  std::string out;
  size_t unit = 0;
  for (size_t pos = 0; pos < s.size() && unit < end;) {
    size_t from = pos;
    char32_t cp = NextCodePoint(s, pos);
    size_t width = cp >= 0x10000 ? 2 : 1;
    size_t first = unit;
    unit += width;
    // The character ends at or before the start, so none of it is wanted.
    if (unit <= start) continue;
    if (first >= start && unit <= end) {
      // The source may be a single invalid byte here, so a proper U+FFFD is written instead of
      // copying it.
      if (cp == 0xFFFD) {
        AppendUtf8(out, cp);
      } else {
        out.append(s.substr(from, pos - from));
      }
    } else {
      AppendUtf8(out, 0xFFFD);  // half of a surrogate pair
    }
  }
  return out;
}

std::u16string ToUtf16(std::string_view s) {
  std::u16string out;
  out.reserve(s.size());
  for (size_t pos = 0; pos < s.size();) {
    char32_t cp = NextCodePoint(s, pos);
    if (cp >= 0x10000) {
      cp -= 0x10000;
      out += static_cast<char16_t>(0xD800 + (cp >> 10));
      out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
    } else {
      out += static_cast<char16_t>(cp);
    }
  }
  return out;
}

std::string FromUtf16(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t u = s[i];
    if (u >= 0xD800 && u <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      // 0xD83D and 0xDE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (s[i + 1] - 0xDC00));
      ++i;
    } else {
      AppendUtf8(out, u);  // a lone surrogate becomes U+FFFD
    }
  }
  return out;
}

}  // namespace engine::text
