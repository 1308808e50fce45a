/*
 * Checks composite formatting through the public Format call, from numbers, enums and times to
 * padding and escapes. Korean text is spelled as UTF-8 bytes, so the expected strings don't depend
 * on the source encoding. The faulty formats run under a log capture that also counts warnings.
 */
#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "engine/time/DateTime.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::text::Format;

namespace fmt_test {
// Lang has a name table and Plain has none, which covers both branches of the enum argument.
enum class Lang { EN = 1, KR = 2, TC = 3 };
KELVARIS_ENUM_NAMES(Lang, EN, KR, TC)
enum class Plain { A = 7 };
}  // namespace fmt_test

namespace {

TEST(FormatTest, TheGamesCompositeFormats) {
  EXPECT_EQ(Format("{0:0.00}%", 12.5), "12.50%");
  EXPECT_EQ(Format("{0:0.00}%", 100.0 / 3.0), "33.33%");
  EXPECT_EQ(Format("#{0:X2}{1:X2}{2:X2}", 255, 128, 0), "#FF8000");
  // The value is beyond 32 bits, so this also covers the 64-bit path.
  EXPECT_EQ(Format("{0:#,###}", int64_t{322122547050}), "322,122,547,050");
  EXPECT_EQ(Format("{0:00}D {1:00}H", 1, 1), "01D 01H");
  EXPECT_EQ(Format("{0:00}\xEC\x9D\xBC {1:00}\xEC\x8B\x9C\xEA\xB0\x84", 3, 12), "03\xEC\x9D\xBC 12\xEC\x8B\x9C\xEA\xB0\x84");
  EXPECT_EQ(Format("({0}/{1}) ", 1, 3), "(1/3) ");
  EXPECT_EQ(Format("{0}={1}", "key", std::string("value")), "key=value");
  EXPECT_EQ(Format("kelvaris-ss/prod/kelvaris-ss-{0}-{1}.json", fmt_test::Lang::KR, 12),
            "kelvaris-ss/prod/kelvaris-ss-KR-12.json");
  EXPECT_EQ(Format("[Lv.{0}]", 35), "[Lv.35]");
  EXPECT_EQ(Format("x{0}", 5), "x5");
  EXPECT_EQ(Format("{0} {1}", "", 1234), " 1234");
  EXPECT_EQ(Format("{0:N0}", 1234.5f), "1,234");  // an exact tie goes to the even digit
  EXPECT_EQ(Format("{0:N0}", 1235.5f), "1,236");
  EXPECT_EQ(Format("{1}{0}{1}", 'a', "b"), "bab");
}

TEST(FormatTest, ArgumentsAlignmentAndEscapes) {
  EXPECT_EQ(Format("{0,5}|{1,-3}|", 42, "a"), "   42|a  |");
  EXPECT_EQ(Format("{0,3}|", "\xED\x95\x9C"), "  \xED\x95\x9C|");  // width counts UTF-16 units
  EXPECT_EQ(Format("{{0}} {0}", 1), "{0} 1");
  // Null writes nothing, which leaves the two spaces around it side by side.
  EXPECT_EQ(Format("{0} {1} {2}", true, nullptr, fmt_test::Lang::EN), "True  EN");
  EXPECT_EQ(Format("{0:D}", fmt_test::Lang::TC), "3");
  // 9 is no member of Lang, so the number is written.
  EXPECT_EQ(Format("{0}", static_cast<fmt_test::Lang>(9)), "9");
  EXPECT_EQ(Format("{0}", fmt_test::Plain::A), "7");
  EXPECT_EQ(Format("{0:yyyy/MM/dd HH:mm:ss}", engine::DateTime(2024, 2, 29, 13, 5, 9)), "2024/02/29 13:05:09");
  EXPECT_EQ(Format("{0}", engine::DateTime(2024, 2, 29, 13, 5, 9)), "02/29/2024 13:05:09");
  EXPECT_EQ(Format("{0}", engine::TimeSpan(1, 2, 3)), "01:02:03");
  EXPECT_EQ(Format("{0}", 'Z'), "Z");
}

// Each format must come back unchanged with exactly one warning. "{0:{1}}" meets three faults in a
// single call: a brace inside an item, an index without an argument and a stray closing brace.
TEST(FormatTest, StrayBracesComeBackAsTextAndAreLogged) {
  struct Case {
    std::string_view format;
    std::string_view expected;
  } cases[] = {
      {"a } b", "a } b"},
      {"{x}", "{x}"},
      {"{1}", "{1}"},  // no second argument
      {"{0", "{0"},
      {"{", "{"},
      {"}", "}"},
      {"{0:0.00", "{0:0.00"},
      {"{0,}", "{0,}"},
      {"{-1}", "{-1}"},
      {"{99999999999}", "{99999999999}"},
      {"{0:{1}}", "{0:{1}}"},
  };
  for (const auto& c : cases) {
    // A fresh capture for each case keeps the counts apart.
    LogCapture log;
    EXPECT_EQ(Format(c.format, 5), c.expected) << c.format;
    EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << c.format;
  }
  // A well-formed call must log nothing at all.
  LogCapture quiet;
  EXPECT_EQ(Format("plain {0}", 1), "plain 1");
  EXPECT_EQ(quiet.entries().size(), 0u);
}

}  // namespace
