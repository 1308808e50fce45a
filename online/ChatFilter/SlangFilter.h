#pragma once
// A forbidden-word filter over a list of words.
#include <string>

namespace ChatFilter {

// pending: the word filter (matching and masking)
class SlangFilter {
 public:
  // Empty words are skipped.
  void AddSlang(std::string slang) { (void)slang; }
};

}  // namespace ChatFilter
