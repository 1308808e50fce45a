/*
 * Finds and masks listed words by walking a trie of code points. AddSlang grows the trie, MatchAt
 * walks it from one position, and Contains and Mask try MatchAt along the text. Words and text
 * both pass through UpperCodePoints, which is what makes the match ignore case.
 */
#include "online/ChatFilter/SlangFilter.h"

#include <utility>

#include "engine/text/Text.h"
#include "engine/text/Utf16.h"

namespace ChatFilter {

namespace {

// Gives exactly one code point out for each one read, so an index into the result also fits the
// unconverted text in Mask.
std::u32string UpperCodePoints(std::string_view text) {
  std::u32string out;
  size_t pos = 0;
  while (pos < text.size()) out.push_back(engine::text::ToUpperInvariant(engine::text::NextCodePoint(text, pos)));
  return out;
}

}  // namespace

SlangFilter::SlangFilter() : root_(std::make_unique<Node>()) {}
SlangFilter::~SlangFilter() = default;

void SlangFilter::AddSlang(std::string slang) {
  if (slang.empty()) return;
  Node* node = root_.get();
  for (char32_t c : UpperCodePoints(slang)) {
    std::unique_ptr<Node>& child = node->children[c];
    if (!child) child = std::make_unique<Node>();
    node = child.get();
  }
  node->wordEnd = true;
}

size_t SlangFilter::MatchAt(const std::u32string& cps, size_t start) const {
  const Node* node = root_.get();
  size_t best = 0;
  for (size_t i = start; i < cps.size(); ++i) {
    auto it = node->children.find(cps[i]);
    if (it == node->children.end()) break;
    node = it->second.get();
    // The walk goes on past a word end to look for a longer one: with "ab" and "abcd" listed,
    // "abcx" gives 2 and "abcd" gives 4.
    if (node->wordEnd) best = i - start + 1;
  }
  return best;
}

bool SlangFilter::Contains(std::string_view text) const {
  const std::u32string cps = UpperCodePoints(text);
  for (size_t i = 0; i < cps.size(); ++i) {
    if (MatchAt(cps, i) > 0) return true;
  }
  return false;
}

std::string SlangFilter::Mask(std::string_view text, char32_t mask) const {
  // The original code points are kept where nothing matches, so case and accents survive.
  std::u32string original;
  size_t pos = 0;
  while (pos < text.size()) original.push_back(engine::text::NextCodePoint(text, pos));
  const std::u32string upper = UpperCodePoints(text);
  std::string out;
  for (size_t i = 0; i < original.size();) {
    const size_t n = MatchAt(upper, i);
    if (n == 0) {
      engine::text::AppendUtf8(out, original[i]);
      ++i;
      continue;
    }
    // Writes one mask per code point, not per byte.
    for (size_t k = 0; k < n; ++k) engine::text::AppendUtf8(out, mask);
    i += n;
  }
  return out;
}

}  // namespace ChatFilter
