#pragma once
// A forbidden-word filter: a trie of upper-cased words. Matching ignores case the same way, finds the
// longest listed word at each position and masks every character of it.
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace ChatFilter {

class SlangFilter {
 public:
  SlangFilter();
  ~SlangFilter();

  // Empty words are skipped.
  void AddSlang(std::string slang);

  // A listed word occurs anywhere in the text.
  bool Contains(std::string_view text) const;
  // The text with each character of every listed word replaced by mask (the longest word at a
  // position wins; the search goes on after it).
  std::string Mask(std::string_view text, char32_t mask = U'*') const;

 private:
  struct Node {
    std::map<char32_t, std::unique_ptr<Node>> children;
    bool wordEnd = false;
  };
  // Code points of the longest word starting at cps[start], 0 when none.
  size_t MatchAt(const std::u32string& cps, size_t start) const;

  std::unique_ptr<Node> root_;
};

}  // namespace ChatFilter
