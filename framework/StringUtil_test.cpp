/*
 * Checks left-time texts against a table that covers each of the four patterns, a zero second part
 * and languages without patterns.
 */
#include "framework/StringUtil.h"

#include <gtest/gtest.h>

namespace {

TEST(StringUtilTest, LeftTimeByLanguage) {
  struct Case {
    int64_t sec;
    Language language;
    const char* text;
  } cases[] = {
      {90061, Language::EN, "01D 01H"},
      {59, Language::EN, "59S"},
      {0, Language::EN, "00S"},
      {3725, Language::EN, "01H 02M"},
      {125, Language::DE, "02M 05S"},
      {3600, Language::EN, "01H 00M"},
      {90061, Language::KR, "01일 01시간"},
      {3725, Language::TC, "01小時 02分"},
      {3725, Language::SC, "01小时 02分"},
      {59, Language::JP, "59秒"},
      {90061, Language::RU, ""},
      {59, Language::VI, ""},
      {59, Language::NONE, ""},
  };
  // Each case runs with usingPostFix off and on and expects the same text; the seconds are printed
  // on failure to help find the row.
  for (const auto& c : cases) {
    EXPECT_EQ(StringUtil::GetLeftTimeString(c.sec, false, c.language), c.text) << c.sec;
    EXPECT_EQ(StringUtil::GetLeftTimeString(c.sec, true, c.language), c.text) << c.sec;
  }
}

}  // namespace
