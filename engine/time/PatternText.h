#pragma once
// Scanning of custom DateTime and TimeSpan patterns, shared by their writers and the exact reader:
// runs of one pattern letter, and the literal forms a pattern may hold.
#include <cstddef>
#include <optional>
#include <string_view>

namespace engine::pattern {

// How many times f[i] repeats from i on (at least 1).
inline size_t RunLength(std::string_view f, size_t i) {
  size_t n = 1;
  while (i + n < f.size() && f[i + n] == f[i]) ++n;
  return n;
}

// A literal at f[i]: `text` is what it stands for, `next` where the pattern goes on.
struct Literal {
  std::string_view text;
  size_t next;
};

// Quoted text ('...' or "...", to the closing quote or the end of the pattern), a '\' escape (the next
// character, if any) or a '%' (nothing: it only lets a single letter stand as a custom pattern).
// Nothing when f[i] starts none of them.
inline std::optional<Literal> ReadLiteral(std::string_view f, size_t i) {
  char ch = f[i];
  switch (ch) {
    case '\'':
    case '"': {
      size_t close = f.find(ch, i + 1);
      if (close == std::string_view::npos) return Literal{f.substr(i + 1), f.size()};
      return Literal{f.substr(i + 1, close - i - 1), close + 1};
    }
    case '\\':
      if (i + 1 >= f.size()) return Literal{{}, f.size()};
      return Literal{f.substr(i + 1, 1), i + 2};
    case '%':
      return Literal{{}, i + 1};
    default:
      return std::nullopt;
  }
}

}  // namespace engine::pattern
