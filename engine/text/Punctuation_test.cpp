/*
 * Checks IsPunctuation one code point at a time, mixing punctuation with symbols, letters and a
 * space, plus both ends of the BMP and one code point beyond it.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/text/Punctuation.h"

namespace {

TEST(Punctuation, GeneralCategoryPInTheBmpOnly) {
  struct Case {
    char32_t cp;
    bool punctuation;
  };
  const Case cases[] = {
      {U'!', true},      {U'.', true},      {U'_', true},      {U'-', true},     {U'(', true},
      {U'}', true},      {U'\u00BF', true}, {U'\u2014', true}, {U'\u3002', true}, {U'\uFF01', true},
      {U'\uFF3F', true}, {U'<', false},     {U'>', false},     {U'=', false},    {U'+', false},
      {U'$', false},     {U'^', false},     {U'a', false},     {U' ', false},    {U'\u00E9', false},
      {U'\u5F20', false}, {U'\uFFFF', false}, {U'\0', false},
      {U'\U00010100', false},  // AEGEAN WORD SEPARATOR LINE: P, but beyond the BMP
  };
  // The cast makes the stream print a failing code point as a hex number.
  for (const Case& c : cases) EXPECT_EQ(engine::text::IsPunctuation(c.cp), c.punctuation) << std::hex << static_cast<uint32_t>(c.cp);
}

}  // namespace
