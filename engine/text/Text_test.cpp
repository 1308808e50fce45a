/*
 * Pins down the text helpers with literal inputs: UTF-16 counting and cutting, ordinal and
 * case-blind comparison, trimming and splitting, number parsing, and enum names. Most tests walk a
 * small table or list of cases and print the failing text, so a new case is usually one more
 * entry. Non-ASCII text is written as UTF-8 byte escapes, which keeps the expected bytes
 * independent of the source file's encoding. The enums in text_test exist for the enum name tests
 * at the end.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/text/EnumNames.h"
#include "engine/text/NumberParse.h"
#include "engine/text/Text.h"
#include "engine/text/Utf16.h"

using namespace engine::text;

namespace text_test {
// The values are separate bits, so that combinations such as Red with Blue (1 | 4 = 5) can be
// tested as values without a name of their own.
enum class Flag { Red = 1, Green = 2, Blue = 4 };
KELVARIS_ENUM_NAMES(Flag, Red, Green, Blue)

struct Holder {
  // The narrow underlying type matters: the last enum test checks that 300 is refused because it
  // does not fit.
  enum Kind : uint8_t { Alpha, Beta = 5 };
  KELVARIS_ENUM_NAMES_IN_CLASS(Kind, Alpha, Beta)
};
}  // namespace text_test

namespace {

const char* kGrin = "\xF0\x9F\x98\x80";  // U+1F600, two UTF-16 units
const char* kHan = "\xED\x95\x9C";       // U+D55C, one unit

TEST(Utf16Test, LengthAndSubstringCountCodeUnits) {
  std::string mixed = std::string("a") + kGrin + "b";
  struct LenCase {
    std::string text;
    size_t units;
  } lengths[] = {{"", 0}, {"abc", 3}, {std::string(kHan) + kHan, 2}, {kGrin, 2}, {mixed, 4}, {"\xFF", 1}, {"\xE2\x82", 2}};
  // The two invalid entries show that bytes count singly: a lone FF is one unit, and the cut-off
  // sequence E2 82 is two.
  for (const auto& c : lengths) EXPECT_EQ(Utf16Length(c.text), c.units) << c.text;

  struct SubCase {
    std::string text;
    size_t start, length;
    std::string expected;
  } subs[] = {
      {mixed, 1, 2, kGrin},
      {mixed, 0, 2, "a\xEF\xBF\xBD"},  // the cut half of the pair becomes U+FFFD
      {mixed, 3, 1, "b"},
      {std::string(kHan) + "abc", 1, std::string::npos, "abc"},
      {"abc", 5, 2, ""},
      {"abc", 1, 99, "bc"},
  };
  // The cases cover a cut through a pair, a start past the end, which gives an empty text, and a
  // length past the end, which is clamped.
  for (const auto& c : subs) EXPECT_EQ(Utf16Substring(c.text, c.start, c.length), c.expected);

  EXPECT_EQ(FromUtf16(ToUtf16(mixed)), mixed);
  EXPECT_EQ(ToUtf16(kGrin), (std::u16string{0xD83D, 0xDE00}));
  // A high surrogate followed by an ordinary letter is replaced alone; the letter after it must
  // survive.
  EXPECT_EQ(FromUtf16(std::u16string{0xD83D, u'x'}), "\xEF\xBF\xBDx");
}

TEST(TextTest, OrdinalComparesFollowUtf16Units) {
  EXPECT_LT(CompareOrdinal("a", "b"), 0);
  EXPECT_LT(CompareOrdinal("B", "a"), 0);  // upper case sorts first
  EXPECT_LT(CompareOrdinal("ab", "abc"), 0);
  EXPECT_EQ(CompareOrdinal("same", "same"), 0);
  // A surrogate pair (0xD83D...) sorts before U+FFFD, although its UTF-8 bytes sort after.
  EXPECT_LT(CompareOrdinal(kGrin, "\xEF\xBF\xBD"), 0);
  // The shared "x" makes the comparison skip common bytes first, so this covers the path that
  // starts in the middle of the text.
  EXPECT_GT(CompareOrdinal(std::string("x") + "\xEF\xBF\xBD", std::string("x") + kGrin), 0);

  EXPECT_TRUE(EqualsOrdinalIgnoreCase("Hello", "hELLO"));
  EXPECT_TRUE(EqualsOrdinalIgnoreCase("\xC3\x84\xC3\x96\xC3\x9C", "\xC3\xA4\xC3\xB6\xC3\xBC"));  // ÄÖÜ / äöü
  EXPECT_TRUE(EqualsOrdinalIgnoreCase("\xD0\x9F\xD0\xA0\xD0\x98", "\xD0\xBF\xD1\x80\xD0\xB8"));  // ПРИ / при
  EXPECT_TRUE(EqualsOrdinalIgnoreCase("\xE1\xBB\x86", "\xE1\xBB\x87"));                          // Ệ / ệ
  // The literal is split before the "e" because a hex escape takes as many hex digits as follow,
  // and "e" is one of them.
  EXPECT_FALSE(EqualsOrdinalIgnoreCase("stra\xC3\x9F" "e", "STRASSE"));  // simple mapping only
  EXPECT_FALSE(EqualsOrdinalIgnoreCase("abc", "abd"));
  // Case-blind order puts A before B, whereas by plain code units the lower-case "apple" would
  // come after "BANANA".
  EXPECT_EQ(CompareOrdinalIgnoreCase("apple", "BANANA") < 0, true);
  // The last letter goes from U+00FF to U+0178, which neither range table covers; it has its own
  // case in the mapping.
  EXPECT_EQ(ToUpperInvariant("abc\xC3\xA4\xC3\xBF"), "ABC\xC3\x84\xC5\xB8");
  // U+0401 becomes U+0451, a distance of 80 rather than the 32 of the main Cyrillic letters.
  EXPECT_EQ(ToLowerInvariant("ABC\xD0\x81"), "abc\xD1\x91");
}

TEST(TextTest, TrimSplitReplace) {
  EXPECT_EQ(Trim("  x y \t\r\n"), "x y");
  EXPECT_EQ(Trim("\xE3\x80\x80x\xC2\xA0"), "x");  // ideographic space, no-break space
  EXPECT_EQ(TrimStart("  x "), "x ");
  EXPECT_EQ(TrimEnd("  x "), "  x");
  EXPECT_TRUE(IsNullOrWhiteSpace(" \t"));
  EXPECT_EQ(Split("a,,b", ','), (std::vector<std::string>{"a", "", "b"}));
  // With removeEmpty, both the gap between the commas and the piece after the last comma
  // disappear.
  EXPECT_EQ(Split("a,,b,", ',', true), (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(Split("1.2.3", "."), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(Split("", ','), (std::vector<std::string>{""}));
  EXPECT_EQ(Replace("a b  c", " ", "%20"), "a%20b%20%20c");
  EXPECT_EQ(Replace("abc", "", "x"), "abc");
  EXPECT_EQ(Join(", ", {"a", "b"}), "a, b");
}

TEST(NumberParseTest, InvariantIntegersAndFloats) {
  EXPECT_EQ(TryParseInt32(" 42 "), 42);
  EXPECT_EQ(TryParseInt32("+7"), 7);
  EXPECT_EQ(TryParseInt32("-2147483648"), INT32_MIN);
  // Among these are the first value past the int32 range and a thousands separator, which integers
  // refuse although the floating-point cases below accept one.
  for (const char* bad : {"2147483648", "1,000", "", " ", "4x", "--1", "1.0", "0x10"}) {
    EXPECT_FALSE(TryParseInt32(bad).has_value()) << bad;
  }
  EXPECT_EQ(TryParseInt64("-9223372036854775808"), INT64_MIN);
  EXPECT_FALSE(TryParseInt64("9223372036854775808").has_value());
  EXPECT_EQ(TryParseUInt64("18446744073709551615"), UINT64_MAX);
  EXPECT_FALSE(TryParseUInt64("-1").has_value());

  struct Case {
    const char* text;
    double value;
  } cases[] = {{"1,234.5", 1234.5}, {"1e3", 1000}, {".5", 0.5}, {"5.", 5}, {" -0.25 ", -0.25}, {"1E-2", 0.01}};
  for (const auto& c : cases) EXPECT_EQ(TryParseDouble(c.text), c.value) << c.text;
  for (const char* bad : {"abc", "", ".", "1e", "1.2.3", "1 2", "e5"}) {
    EXPECT_FALSE(TryParseDouble(bad).has_value()) << bad;
  }
  EXPECT_TRUE(std::isnan(*TryParseDouble("NaN")));
  EXPECT_EQ(TryParseDouble("-infinity"), -INFINITY);
  // Out-of-range magnitudes are not failures: too large gives infinity and too small gives zero.
  EXPECT_EQ(TryParseDouble("1e400"), INFINITY);
  EXPECT_EQ(TryParseDouble("1e-400"), 0.0);
  // The text fits a double, but the largest float is about 3.4e38, so the float result is
  // infinity.
  EXPECT_EQ(TryParseFloat("3.4e39"), INFINITY);
  EXPECT_EQ(TryParseFloat("0.1"), 0.1f);
}

TEST(EnumNamesTest, ToStringAndTryParseByName) {
  using text_test::Flag;
  using text_test::Holder;
  EXPECT_EQ(EnumToString(Flag::Green), "Green");
  // 3 is Red and Green together but has no entry, so the text is the number, while EnumName gives
  // an empty name.
  EXPECT_EQ(EnumToString(static_cast<Flag>(3)), "3");
  EXPECT_EQ(EnumName(static_cast<Flag>(3)), "");
  EXPECT_TRUE(EnumIsDefined(Flag::Blue));
  EXPECT_EQ(EnumTryParse<Flag>("Blue"), Flag::Blue);
  EXPECT_FALSE(EnumTryParse<Flag>("blue").has_value());
  EXPECT_EQ(EnumTryParse<Flag>("blue", true), Flag::Blue);
  // Names in a comma list are combined by bits, and the spaces around them are ignored: 1 | 4 = 5.
  EXPECT_EQ(EnumTryParse<Flag>(" Red , Blue "), static_cast<Flag>(5));
  EXPECT_EQ(EnumTryParse<Flag>("2"), Flag::Green);
  EXPECT_EQ(EnumTryParse<Flag>("9"), static_cast<Flag>(9));  // C# accepts any number
  for (const char* bad : {"Purple", "", "Red,", "Re d", "99999999999"}) {
    EXPECT_FALSE(EnumTryParse<Flag>(bad).has_value()) << bad;
  }
  EXPECT_EQ(EnumToString(Holder::Beta), "Beta");
  EXPECT_EQ(EnumTryParse<Holder::Kind>("alpha", true), Holder::Alpha);
  EXPECT_FALSE(EnumTryParse<Holder::Kind>("300").has_value());  // beyond uint8_t
  // ASSERT leaves the test on failure, so the index 2 below is not used on a shorter list.
  ASSERT_EQ(EnumNames<Flag>().members().size(), 3u);
  EXPECT_EQ(EnumNames<Flag>().members()[2].second, "Blue");
}

}  // namespace
