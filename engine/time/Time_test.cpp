/*
 * Exercises date, time-span and clock values through their public calls, comparing results with
 * hand-worked numbers. Dates are checked first as tick counts, then as calendar fields, then as
 * text written by a pattern and read back, either leniently or against an exact pattern. Spans get
 * the same treatment, with extra weight on saturation at the ends of their range. Two tests
 * install manual clocks through a scoped object, because the current time is shared by the whole
 * process and must be put back when the scope ends.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Clock.h"
#include "engine/time/DateTime.h"
#include "engine/time/TimeSpan.h"

using namespace engine;

namespace {

// Ties the tick count to two origins: tick 0 is 0001-01-01, and Unix second 0 is 719162 days
// later. 1709164800 s is 19782 whole days, and 719162 + 19782 gives the 738944 checked at the end.
TEST(DateTimeTest, TicksEpochAndUnixSeconds) {
  EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
  EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), DateTime::UnixEpochTicks);
  EXPECT_EQ(DateTime::FromUnixSeconds(0), DateTime::UnixEpoch());
  DateTime leap(2024, 2, 29);
  EXPECT_EQ(leap.ToUnixSeconds(), 1709164800);
  EXPECT_EQ(DateTime::FromUnixSeconds(1709164800), leap);
  // One second before the epoch must survive in both directions, so negative seconds are ordinary
  // values and not an error mark.
  EXPECT_EQ(DateTime::FromUnixSeconds(-1).ToUnixSeconds(), -1);
  EXPECT_EQ(DateTime(1969, 12, 31, 23, 59, 59).ToUnixSeconds(), -1);
  // This many seconds cannot be expressed in 64-bit ticks, so the conversion has to stop at the
  // maximum instead of wrapping round.
  EXPECT_EQ(DateTime::FromUnixSeconds(INT64_MAX), DateTime::MaxValue());
  // Whole days since 0001-01-01, as the game's day counter divides the ticks.
  EXPECT_EQ(leap.Ticks() / TimeSpan::TicksPerDay, 738944);
}

TEST(DateTimeTest, CalendarAndLeapDay) {
  DateTime d(2024, 2, 29, 13, 5, 9, 250);
  EXPECT_EQ(d.Year(), 2024);
  EXPECT_EQ(d.Month(), 2);
  EXPECT_EQ(d.Day(), 29);
  EXPECT_EQ(d.Hour(), 13);
  EXPECT_EQ(d.Minute(), 5);
  EXPECT_EQ(d.Second(), 9);
  EXPECT_EQ(d.Millisecond(), 250);
  // January's 31 days plus 29 gives 60; the count starts at 1.
  EXPECT_EQ(d.DayOfYear(), 60);
  // Follows from the day count: 738944 leaves 3 when divided by 7, and three days after the Monday
  // of 0001-01-01 is Thursday.
  EXPECT_EQ(d.DayOfWeek(), DayOfWeek::Thursday);
  EXPECT_EQ(DateTime(1, 1, 1).DayOfWeek(), DayOfWeek::Monday);
  EXPECT_EQ(d.Date(), DateTime(2024, 2, 29));
  EXPECT_EQ(d.TimeOfDay(), TimeSpan(0, 13, 5, 9, 250));

  // TryCreate refuses what the constructor would clamp. 1900 is no leap year, being divisible by
  // 100 but not by 400, while 2000 is one. Hour 24 is refused as well.
  EXPECT_TRUE(DateTime::TryCreate(2024, 2, 29).has_value());
  EXPECT_FALSE(DateTime::TryCreate(2023, 2, 29).has_value());
  EXPECT_FALSE(DateTime::TryCreate(1900, 2, 29).has_value());
  EXPECT_TRUE(DateTime::TryCreate(2000, 2, 29).has_value());
  EXPECT_FALSE(DateTime::TryCreate(2024, 13, 1).has_value());
  EXPECT_FALSE(DateTime::TryCreate(2024, 1, 1, 24).has_value());
  EXPECT_EQ(DateTime(2023, 2, 30), DateTime(2023, 2, 28));  // the constructor clamps

  // Month and year steps keep the day where they can and otherwise fall back to the last day of
  // the target month. Thirteen months before March 2024 is February 2023, so day 31 becomes 28.
  EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
  EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 3, 31).AddMonths(-13), DateTime(2023, 2, 28));
  EXPECT_EQ(DateTime(2024, 2, 28).AddDays(1), DateTime(2024, 2, 29));
  EXPECT_EQ(DateTime(2024, 2, 29).AddDays(1.5), DateTime(2024, 3, 1, 12, 0, 0));
  // 0.00000015 s is 1.5 ticks of 100 ns; a single whole tick is expected.
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(0.00000015).Ticks() - DateTime(2024, 1, 1).Ticks(), 1);
  EXPECT_EQ(DateTime(2024, 1, 1).AddSeconds(-1), DateTime(2023, 12, 31, 23, 59, 59));
  // Arithmetic that leaves the range stays at the nearer end, for days, seconds and years alike.
  EXPECT_EQ(DateTime::MaxValue().AddDays(1), DateTime::MaxValue());
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1), DateTime::MinValue());
  EXPECT_EQ(DateTime::MaxValue().AddYears(1), DateTime::MaxValue());
  DateTime max = DateTime::MaxValue();
  EXPECT_EQ(max.Year(), 9999);
  EXPECT_EQ(max.Month(), 12);
  EXPECT_EQ(max.Day(), 31);
  // Two days and not one, because 29 February lies between them.
  EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 28)).TotalDays(), 2.0);
}

TEST(DateTimeTest, TextsTheGameWrites) {
  // 1234567 ticks are 0.1234567 s, so the seven fraction digits are all different and a cut or
  // rounded digit shows up: "o" writes all seven, "fff" just 123.
  DateTime d = DateTime(2024, 2, 29, 13, 5, 9).AddTicks(1234567);
  struct Case {
    std::string_view format;
    std::string_view expected;
  } cases[] = {
      {"", "02/29/2024 13:05:09"},
      {"G", "02/29/2024 13:05:09"},
      {"MM/dd/yyyy HH:mm:ss", "02/29/2024 13:05:09"},
      {"yyyyMMdd", "20240229"},
      {"yyyy/MM/dd HH:mm:ss", "2024/02/29 13:05:09"},
      {"o", "2024-02-29T13:05:09.1234567Z"},
      {"s", "2024-02-29T13:05:09"},
      {"u", "2024-02-29 13:05:09Z"},
      {"R", "Thu, 29 Feb 2024 13:05:09 GMT"},
      {"D", "Thursday, 29 February 2024"},
      {"d", "02/29/2024"},
      {"t", "13:05"},
      {"hh:mm tt", "01:05 PM"},
      {"h:m:s.fff", "1:5:9.123"},
      {"ss.FFF", "09.123"},
      {"M/d/yy", "2/29/24"},
      {"'Day' d 'of' MMMM", "Day 29 of February"},
  };
  // The pattern is streamed into the message, since a failure inside the loop would otherwise not
  // tell which row it came from.
  for (const auto& c : cases) EXPECT_EQ(d.ToString(c.format), c.expected) << c.format;
  EXPECT_EQ(d.ToString(), "02/29/2024 13:05:09");
  // With a zero fraction "FFF" writes no digits and takes the point before it away too, giving
  // "05" and not "05.".
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 5).ToString("ss.FFF"), "05");
  // The zone suffix depends on the kind: an unspecified time gets none, where the default kind
  // above ends in "Z".
  EXPECT_EQ(DateTime(2024, 1, 1, 0, 0, 0, 0, DateTimeKind::Unspecified).ToIso8601(), "2024-01-01T00:00:00.0000000");
}

TEST(DateTimeTest, TextsRoundTripAndLenientParsing) {
  // Whole seconds on purpose: several of the patterns below write no fraction, so one could not
  // come back.
  DateTime d(2024, 2, 29, 13, 5, 9);
  for (std::string_view format : {"G", "MM/dd/yyyy HH:mm:ss", "yyyy/MM/dd HH:mm:ss", "o", "s", "u", "R"}) {
    auto back = DateTime::TryParse(d.ToString(format));
    ASSERT_TRUE(back.has_value()) << format;
    // "G" text reads back as an unspecified kind, yet must equal d; equality therefore compares
    // the moment and leaves the kind out.
    EXPECT_EQ(*back, d) << format;
  }
  auto exact = DateTime::TryParseExact("20240229", "yyyyMMdd");
  ASSERT_TRUE(exact.has_value());
  EXPECT_EQ(*exact, DateTime(2024, 2, 29));
  // Exact parsing needs the full width of "dd", a day that exists and no leftover text; even the
  // trailing space that TryParse tolerates is refused.
  EXPECT_FALSE(DateTime::TryParseExact("2024022", "yyyyMMdd").has_value());
  EXPECT_FALSE(DateTime::TryParseExact("20240230", "yyyyMMdd").has_value());
  EXPECT_FALSE(DateTime::TryParseExact("20240229 ", "yyyyMMdd").has_value());
  // Comparing an optional with a plain value is false when the optional is empty, so a failed
  // parse fails the check without being dereferenced.
  EXPECT_EQ(DateTime::TryParseExact("02/29/2024 01:05:09 PM", "MM/dd/yyyy hh:mm:ss tt"), d);
  EXPECT_EQ(DateTime::TryParseExact("2024-02-29T13:05:09.5000000Z", "o"), d.AddMilliseconds(500));

  // Pins today's date, because a text with a time alone, such as "13:05", takes its day from the
  // clock.
  ScopedClocks clocks(DateTime(2024, 2, 29, 10, 0, 0));
  // An offset in the text is converted to UTC: 13:05:09+09:00 becomes 04:05:09. Contradictions
  // fail the whole parse, such as hour 13 with PM or a wrong day name, and so does text left over
  // at the end.
  struct Case {
    std::string_view text;
    std::optional<DateTime> expected;
  } cases[] = {
      {"2024-02-29", DateTime(2024, 2, 29)},
      {"2024-2-9", DateTime(2024, 2, 9)},
      {"02/29/2024 1:05:09 PM", d},
      {"2/29/24 13:05:09", d},
      {"2024-02-29T13:05:09+09:00", DateTime(2024, 2, 29, 4, 5, 9)},
      {"2024-02-29T13:05:09.25Z", d.AddMilliseconds(250)},
      {"Thu, 29 Feb 2024 13:05:09 GMT", d},
      {"29 February 2024", DateTime(2024, 2, 29)},
      {"Feb 29, 2024 13:05:09", d},
      {"13:05", DateTime(2024, 2, 29, 13, 5, 0)},
      {"  2024/02/29 13:05:09  ", d},
      {"2024-02-30", std::nullopt},
      {"2023-02-29", std::nullopt},
      {"02/29/2024 25:00:00", std::nullopt},
      {"13:05 PM", std::nullopt},
      {"Fri, 29 Feb 2024", std::nullopt},  // the day name does not match
      {"garbage", std::nullopt},
      {"", std::nullopt},
      {"2024-02-29 extra", std::nullopt},
      {"20240229", std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = DateTime::TryParse(c.text);
    // Presence is compared first and the values just when both exist, so a row that wrongly fails
    // to parse reports its text instead of reading an empty optional.
    EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.text;
    if (got && c.expected) {
      EXPECT_EQ(*got, *c.expected) << c.text;
    }
  }
  EXPECT_EQ(DateTime::TryParse("2024-02-29T13:05:09Z")->Kind(), DateTimeKind::Utc);
  EXPECT_EQ(DateTime::TryParse("02/29/2024 13:05:09")->Kind(), DateTimeKind::Unspecified);
}

TEST(DateTimeTest, ExactParsingOfHoursDesignatorsAndFractions) {
  // Midnight of the test day; expected values are written as offsets from it, so 20:15 is 20 * 60
  // + 15 minutes.
  DateTime day(2024, 2, 29);
  struct Case {
    std::string_view text;
    std::string_view format;
    std::optional<DateTime> expected;
  } cases[] = {
      {"2024-02-29 20:15 PM", "yyyy-MM-dd HH:mm tt", day.AddMinutes(20 * 60 + 15)},
      {"2024-02-29 03:15 PM", "yyyy-MM-dd HH:mm tt", std::nullopt},  // a 24-hour field must agree
      {"2024-02-29 15:15 AM", "yyyy-MM-dd HH:mm tt", std::nullopt},
      {"2024-02-29 03:15 AM", "yyyy-MM-dd HH:mm tt", day.AddMinutes(3 * 60 + 15)},
      {"2024-02-29 01:15 PM", "yyyy-MM-dd hh:mm tt", day.AddMinutes(13 * 60 + 15)},
      {"2024-02-29 12:15 AM", "yyyy-MM-dd hh:mm tt", day.AddMinutes(15)},
      {"2024-02-29 01:15 PM", "yyyy-MM-dd hh:mm ttt", day.AddMinutes(13 * 60 + 15)},  // as "tt"
      {"2024-02-29 12:15", "yyyy-MM-dd hh:mm", day.AddMinutes(15)},  // no designator reads as AM
      {"2024-02-29 13:15", "yyyy-MM-dd hh:mm", std::nullopt},
      {"2024-02-29 13:05:09", "yyyy-MM-dd HH:mm:ss.FFF", day.AddSeconds(13 * 3600 + 5 * 60 + 9)},
      {"2024-02-29 13:05:09.", "yyyy-MM-dd HH:mm:ss.FFF", day.AddSeconds(13 * 3600 + 5 * 60 + 9)},
      {"2024-02-29 13:05:09.5", "yyyy-MM-dd HH:mm:ss.FFF", day.AddSeconds(13 * 3600 + 5 * 60 + 9.5)},
      {"2024-02-29 13:05:09", "yyyy-MM-dd HH:mm:ss.F", std::nullopt},  // a lone F keeps the point
      {"2024-02-29 13:05:09", "yyyy-MM-dd HH:mm:ss.fff", std::nullopt},
      {"2024-02-29 13:05:09.12", "yyyy-MM-dd HH:mm:ss.fff", std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = DateTime::TryParseExact(c.text, c.format);
    EXPECT_EQ(got.has_value(), c.expected.has_value()) << c.text << " | " << c.format;
    if (got && c.expected) {
      EXPECT_EQ(*got, *c.expected) << c.text << " | " << c.format;
    }
  }
  // What "FFF" writes reads back.
  DateTime whole(2024, 2, 29, 13, 5, 9);
  // The zero fraction makes the written text "13:05:09 29/02/2024", without a point, so the reader
  // must accept the missing point in the middle of a pattern as well.
  EXPECT_EQ(DateTime::TryParseExact(whole.ToString("HH:mm:ss.FFF dd/MM/yyyy"), "HH:mm:ss.FFF dd/MM/yyyy"), whole);
}

// Quoted text, escapes and '%' mean the same in every date and time pattern.
TEST(DateTimeTest, LiteralsInPatterns) {
  DateTime d(2024, 2, 29, 13, 5, 9);
  // One hour, two minutes and three seconds, hence zero days. The fields differ from those of d,
  // so a letter taken from the wrong value is noticed.
  TimeSpan t(1, 2, 3);
  // The '%' row matters because a lone "s" is a whole standard format for dates; "%s" asks for the
  // seconds field by itself.
  struct Case {
    std::string_view format;
    std::string_view date;
    std::string_view span;
  } cases[] = {
      {"'d'd", "d29", "d0"},
      {"\\h\\:h", "h:1", "h:1"},
      {"\"m: \"m", "m: 5", "m: 2"},
      {"%s", "9", "3"},
      {"s'x", "9x", "3x"},  // an unclosed quote runs to the end
      {"s\\", "9", "3"},    // a lone escape at the end writes nothing
  };
  for (const auto& c : cases) {
    EXPECT_EQ(d.ToString(c.format), c.date) << c.format;
    EXPECT_EQ(t.ToString(c.format), c.span) << c.format;
  }
  // The escaped letters and the quoted word must match the input literally; one changed letter
  // makes the next line fail.
  EXPECT_EQ(DateTime::TryParseExact("Day 29 of 02 2024", "'Day' d \\o\\f MM yyyy"), DateTime(2024, 2, 29));
  EXPECT_FALSE(DateTime::TryParseExact("Dey 29 of 02 2024", "'Day' d \\o\\f MM yyyy").has_value());
}

TEST(TimeSpanTest, PartsTotalsTextsAndSaturation) {
  // 90061 = 86400 + 3600 + 60 + 1, so each part is 1 and a mix-up of units would still show in the
  // total.
  TimeSpan t = TimeSpan::FromSeconds(90061);
  EXPECT_EQ(t.Days(), 1);
  EXPECT_EQ(t.Hours(), 1);
  EXPECT_EQ(t.Minutes(), 1);
  EXPECT_EQ(t.Seconds(), 1);
  EXPECT_EQ(t.TotalSeconds(), 90061.0);
  EXPECT_EQ(t.ToString(), "1.01:01:01");
  EXPECT_EQ(t.ToString("g"), "1:1:01:01");
  // A custom pattern prints just the fields it names; the whole day is dropped and not folded into
  // the hours.
  EXPECT_EQ(t.ToString("hh\\:mm\\:ss"), "01:01:01");
  TimeSpan neg = -t;
  // The sign is carried by every part, so the parts of a negative span still add up to its total;
  // the text has a single leading minus.
  EXPECT_EQ(neg.Days(), -1);
  EXPECT_EQ(neg.Hours(), -1);
  EXPECT_EQ(neg.Seconds(), -1);
  EXPECT_EQ(neg.ToString(), "-1.01:01:01");
  EXPECT_EQ(neg.Duration(), t);
  EXPECT_EQ(TimeSpan::FromSeconds(1.5).Ticks(), 15000000);
  // Half a millisecond is 5000 ticks, printed with the full seven digits.
  EXPECT_EQ(TimeSpan::FromMilliseconds(0.5).ToString(), "00:00:00.0005000");
  EXPECT_EQ(TimeSpan(0, 0, 0, 0, 250).TotalMilliseconds(), 250.0);
  EXPECT_EQ(TimeSpan::FromDays(1e300), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::FromSeconds(std::nan("")), TimeSpan::Zero());
  EXPECT_EQ(TimeSpan::MaxValue() + TimeSpan(1), TimeSpan::MaxValue());
  // The smallest 64-bit value has no positive counterpart, so negating it is expected to saturate.
  // Its text, two lines below, must be built without that negation overflowing.
  EXPECT_EQ(-TimeSpan::MinValue(), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan(INT32_MAX, INT32_MAX, 0, 0), TimeSpan::MaxValue());
  EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
}

TEST(ClockTest, ManualClocksAreInstalledAndRestored) {
  DateTime before = DateTime::UtcNow();
  {
    ScopedClocks clocks(DateTime(2024, 2, 29, 23, 59, 59));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 2, 29, 23, 59, 59));
    DateTime unbiased = Clocks::UnbiasedNow();
    // Moves both manual clocks by one second, which carries the wall clock over midnight from the
    // leap day into March.
    clocks.Advance(TimeSpan::FromSeconds(1));
    EXPECT_EQ(DateTime::UtcNow(), DateTime(2024, 3, 1));
    EXPECT_EQ(Clocks::UnbiasedNow() - unbiased, TimeSpan::FromSeconds(1));
    // Setting the wall clock back does not move the unbiased clock.
    clocks.utc().Set(DateTime(2020, 1, 1));
    EXPECT_EQ(Clocks::UnbiasedNow() - unbiased, TimeSpan::FromSeconds(1));
    Clocks::SetLocalOffset(TimeSpan(9, 0, 0));
    // Local time is the UTC clock plus the offset, marked as local; converting back must remove
    // the same nine hours.
    EXPECT_EQ(DateTime::Now(), DateTime(2020, 1, 1, 9, 0, 0, 0, DateTimeKind::Local));
    EXPECT_EQ(DateTime::Now().Kind(), DateTimeKind::Local);
    EXPECT_EQ(DateTime::Now().ToUniversalTime(), DateTime(2020, 1, 1));
    EXPECT_EQ(DateTime::Now().ToString("zzz"), "+09:00");
    EXPECT_EQ(DateTime::Now().ToIso8601(), "2020-01-01T09:00:00.0000000+09:00");
  }
  // Leaving the scope also undoes the local offset that was set inside it.
  EXPECT_EQ(Clocks::LocalOffset(), TimeSpan());
  // With the manual clock still installed this would read 2020-01-01.
  EXPECT_GE(DateTime::UtcNow(), before);
  EXPECT_GT(DateTime::UtcNow().Year(), 2000);
}

}  // namespace
