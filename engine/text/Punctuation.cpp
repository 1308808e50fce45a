#include <algorithm>
#include <array>
#include <iterator>

#include "engine/text/Punctuation.h"

namespace engine::text {

namespace {

struct Range {
  char32_t lo;
  char32_t hi;
};

constexpr Range kPunctuation[] = {
#include "engine/text/PunctuationRanges.inc"
};

}  // namespace

bool IsPunctuation(char32_t cp) {
  // The first range that ends at or after cp holds it when it also starts at or before it.
  const Range* end = std::end(kPunctuation);
  const Range* it = std::lower_bound(std::begin(kPunctuation), end, cp,
                                     [](const Range& r, char32_t c) { return r.hi < c; });
  return it != end && it->lo <= cp;
}

}  // namespace engine::text
