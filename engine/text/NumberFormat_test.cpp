/*
 * Feeds tables of value, format and expected text through the ToString overloads and compares the
 * results exactly. The static type of each argument picks the overload, so a table exercises just
 * one of them unless a row asks for a cast; the other overloads get single checks after the loops.
 * EXPECT_EQ lets a loop run on after a mismatch, and the streamed text tells which row failed. The
 * last test also reads the log, because a refused format shows there as well as in the text.
 */
#include <gtest/gtest.h>

#include <limits>

#include "engine/core/Debug.h"
#include "engine/text/NumberFormat.h"

using engine::LogCapture;
using engine::LogLevel;
using engine::text::ToString;

namespace {

struct Case {
  std::string_view format;
  std::string_view expected;
};

// Each value is stored as int64_t, so the whole table runs through the 64-bit signed overload.
// Zero shows the difference between the places: '#' drops it and leaves an empty text, while '0'
// writes it.
TEST(NumberFormatTest, IntegersWithTheGamesFormats) {
  struct IntCase {
    int64_t value;
    std::string_view format;
    std::string_view expected;
  } cases[] = {
      {0, "#,###", ""},  // why the game writes "0" itself for 0
      {12, "#,###", "12"},
      {999999, "#,###", "999,999"},
      {1234567, "#,###", "1,234,567"},
      {-1234567, "#,###", "-1,234,567"},
      {0, "#,##0", "0"},
      {1000, "#,##0", "1,000"},
      {5, "00", "05"},
      {5, "0#", "05"},
      {123, "0#", "123"},
      {-5, "00", "-05"},
      {123, "00", "123"},
      {7, "D2", "07"},
      {-7, "D2", "-07"},
      {5, "D9", "000000005"},
      {123456789, "D9", "123456789"},
      {255, "X2", "FF"},
      {10, "X2", "0A"},
      {255, "x4", "00ff"},
      {1234567, "N0", "1,234,567"},
      {-1234, "N0", "-1,234"},
      {1234, "N2", "1,234.00"},
      {5, "F2", "5.00"},
      {25, "P0", "2,500 %"},
      {12345, "G2", "1.2E+04"},
      {1500, "0.##", "1500"},
      {1234, "#,###.00", "1,234.00"},
      {1234567, "#,##0,,", "1"},  // each trailing comma divides by 1000
      {-5, "#;(#)", "(5)"},
      {0, "#;(#);zero", "zero"},
      {5, "'#'0", "#5"},
      {5, "\\#0", "#5"},
      {1234, "0.###E+0", "1.234E+3"},
      {INT64_MIN, "", "-9223372036854775808"},
      {INT64_MIN, "#,###", "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
  EXPECT_EQ(ToString(-1, "X2"), "FFFFFFFF");  // int32 keeps its 32 bits
  // The braces choose the 64-bit overload, which gives sixteen hex digits; a plain -1 is an int
  // and gives eight.
  EXPECT_EQ(ToString(int64_t{-1}, "X"), "FFFFFFFFFFFFFFFF");
  // This value is above INT64_MAX, so it cannot be a row of the signed table.
  EXPECT_EQ(ToString(UINT64_MAX, "#,###"), "18,446,744,073,709,551,615");
  // The number would also fit an int32_t; the u suffix alone sends it to the uint32_t overload.
  EXPECT_EQ(ToString(2100000000u), "2100000000");
}

TEST(NumberFormatTest, DoublesWithTheGamesFormats) {
  struct DoubleCase {
    double value;
    std::string_view format;
    std::string_view expected;
  } cases[] = {
      {12.5, "0.00", "12.50"},
      {999.99, "0", "1000"},
      {1.5, "0.##", "1.5"},
      {2.0, "0.##", "2"},
      {123.45, "0.##", "123.45"},
      {0.5, "###.##", ".5"},
      {12.345, "###.##", "12.35"},  // custom formats see the 15 digits 12.3450000000000
      {100.0, "###.##", "100"},
      {0.0, "###.##", ""},
      {1.005, "0.00", "1.01"},
      {1.005, "F2", "1.00"},  // standard formats see the exact binary value 1.00499...
      {0.5, "F", "0.50"},
      {2.675, "F", "2.67"},     // the exact value is 2.67499...
      {2.675, "0.00", "2.68"},  // 15 digits: 2.67500000000000
      {1234.5678, "N2", "1,234.57"},
      {-1234.5, "N1", "-1,234.5"},
      {1234.5678, "E2", "1.23E+003"},
      {-1234.5678, "e3", "-1.235e+003"},
      {0.0, "E", "0.000000E+000"},
      {0.125, "P1", "12.5 %"},
      {1234.5, "C", "\xC2\xA4" "1,234.50"},
      {1234.5678, "G3", "1.23E+03"},
      {0.000123456, "G2", "0.00012"},
      {123.456, "G5", "123.46"},
      {0.001234, "0.00E+00", "1.23E-03"},
      {0.5, "0%", "50%"},
      {0.5, "0\xE2\x80\xB0", "500\xE2\x80\xB0"},
      {1234567.0, "#,##0.00", "1,234,567.00"},
      {0.5, "#,###", "1"},
  };
  for (const auto& c : cases) EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
}

// Standard formats round the exact binary value with ties to even; custom patterns take 15 (double) or
// 7 (float) significant digits that way, then round those half away from zero to the pattern's places.
TEST(NumberFormatTest, ExactTies) {
  struct TieCase {
    double value;
    // Kept beside the value so that float and double rows share one table; the value itself is
    // always stored as a double.
    bool single;  // format the value as a float
    std::string_view format;
    std::string_view expected;
  } cases[] = {
      {0.125, false, "F2", "0.12"},
      {-0.125, false, "F2", "-0.12"},
      {0.375, false, "F2", "0.38"},
      {2.5, false, "F0", "2"},
      {0.5, false, "N0", "0"},
      {-0.5, false, "N0", "-0"},
      {1.5, false, "N0", "2"},
      {65747.125, false, "N2", "65,747.12"},
      {-65747.125, false, "N2", "-65,747.12"},
      {505.0, false, "G2", "5E+02"},
      {515.0, false, "G2", "5.2E+02"},
      {1234.5, false, "E3", "1.234E+003"},
      {0.125, false, "P0", "12 %"},
      {0.125, false, "C2", "\xC2\xA4" "0.12"},
      {1.005, false, "F2", "1.00"},  // not a tie: the double is 1.00499...
      {0.125, true, "F2", "0.12"},
      {2.5, true, "F0", "2"},
      {-0.5, true, "N0", "-0"},
      {505.0, true, "G2", "5E+02"},
      {0.125, false, "0.00", "0.13"},
      {-0.125, false, "#,##0.00", "-0.13"},
      {2.5, false, "0", "3"},
      {1000000000000005.0, false, "0", "1000000000000000"},  // the tie is the 16th digit
      {1000000000000015.0, false, "#,##0", "1,000,000,000,000,020"},
      {1234566.5, true, "0", "1234566"},  // the tie is the 8th digit of a float
      {1234567.5, true, "0.0", "1234568.0"},
      {0.125, true, "0.00", "0.13"},
  };
  for (const auto& c : cases) {
    // The cast loses nothing for the rows marked single: 0.125, 505 and 1234566.5, for example,
    // have exact float forms. A tie in the table is therefore still a tie when the float overload
    // sees it. A new row needs the same property, or it would test ordinary rounding instead.
    std::string got = c.single ? ToString(static_cast<float>(c.value), c.format) : ToString(c.value, c.format);
    EXPECT_EQ(got, c.expected) << c.value << (c.single ? "f " : " ") << c.format;
  }
  // Integers round half away from zero; Math.Round is not a text.
  EXPECT_EQ(ToString(505, "G2"), "5.1E+02");
  // One digit is kept of 25, so 2.5 tens round away from zero to 3 and the sign goes back in
  // front. Ties to even would give "-2E+01".
  EXPECT_EQ(ToString(int64_t{-25}, "G1"), "-3E+01");
}

// The section depends on the rounded value, not on the sign of the input: -0.001 becomes 0.00 at
// two places and leaves the negative section, while -1.5 stays in it.
TEST(NumberFormatTest, SectionsOfAValueThatRoundsToZero) {
  struct SectionCase {
    double value;
    std::string_view format;
    std::string_view expected;
  } cases[] = {
      {-0.001, "+0.00;-0.00", "+0.00"},
      {-0.0, "+0.00;-0.00", "+0.00"},
      {-0.001, "0.00;(0.00)", "0.00"},
      {-0.001, "+0.00;-0.00;zero", "zero"},
      {-0.001, "0.00", "-0.00"},  // one section: the runtime keeps the sign of a negative zero
      {-0.001, "0.00;;zero", "zero"},
      {-1.5, "+0.00;-0.00", "-1.50"},
      {1.5, "+0.00;-0.00", "+1.50"},
      {-1.5, "0.00;;zero", "-1.50"},  // an empty negative section: the first one with a sign
  };
  for (const auto& c : cases) EXPECT_EQ(ToString(c.value, c.format), c.expected) << c.value << " " << c.format;
  EXPECT_EQ(ToString(-0.001f, "+0.00;-0.00"), "+0.00");
  // A nonzero negative integer takes the second section, whose own '-' is the only sign written.
  EXPECT_EQ(ToString(-1, "+0;-0"), "-1");
}

TEST(NumberFormatTest, GeneralIsTheShortestRoundTrip) {
  struct DoubleCase {
    double value;
    std::string_view expected;
  } cases[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.30000000000000004"},
      {123456789.0, "123456789"},
      {1e15, "1000000000000000"},
      {1e17, "1E+17"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {-0.0, "-0"},
      {-60.0, "-60"},
      {std::numeric_limits<double>::max(), "1.7976931348623157E+308"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {-std::numeric_limits<double>::infinity(), "-Infinity"},
  };
  // The message streams the expected text, since a stream's default six digits would show 0.1 +
  // 0.2 as 0.3.
  for (const auto& c : cases) EXPECT_EQ(ToString(c.value), c.expected) << c.expected;
  EXPECT_EQ(ToString(0.1 + 0.2, "R"), "0.30000000000000004");
  // Infinity has no digits to place, so the pattern is ignored and the name is written.
  EXPECT_EQ(ToString(std::numeric_limits<double>::infinity(), "#,###"), "Infinity");
}

// A float has its own shortest digits and its own switch to exponent form: 1e10f already gives
// "1E+10", while a double of 1e15 is still written in full.
TEST(NumberFormatTest, FloatsUseTheirOwnDigits) {
  EXPECT_EQ(ToString(0.1f), "0.1");
  EXPECT_EQ(ToString(1.23f), "1.23");
  EXPECT_EQ(ToString(16777216.0f), "16777216");
  EXPECT_EQ(ToString(1e10f), "1E+10");
  EXPECT_EQ(ToString(std::numeric_limits<float>::max()), "3.4028235E+38");
  EXPECT_EQ(ToString(1.005f, "0.00"), "1.01");  // 7 digits: 1.005000
  EXPECT_EQ(ToString(1.005f, "F2"), "1.00");    // exact: 1.00499999523
  // Ten decimals reach past the shortest text and show the stored value, about 0.10000000149,
  // rounded at the tenth place.
  EXPECT_EQ(ToString(0.1f, "F10"), "0.1000000015");
  EXPECT_EQ(ToString(12.5f, "###.##"), "12.5");
  EXPECT_EQ(ToString(true), "True");
}

// The capture is created before the first call so that it sees every warning.
TEST(NumberFormatTest, FormatsAValueCannotTakeAreLoggedAndWrittenAsGeneral) {
  LogCapture log;
  EXPECT_EQ(ToString(1.5, "D2"), "1.5");
  EXPECT_EQ(ToString(1.5f, "X2"), "1.5");
  EXPECT_EQ(ToString(5, "R"), "5");
  EXPECT_EQ(ToString(5, "Q"), "5");
  EXPECT_EQ(ToString(5, "F99999"), "5");  // a precision too large to honour
  // One warning for each of the five calls above; a further refused format here must raise this
  // count.
  EXPECT_EQ(log.CountLevel(LogLevel::Warning), 5);
  // Emptied so that the last check sees only what the "F12" call logs, which must be nothing at
  // any level.
  log.Clear();
  EXPECT_EQ(ToString(5, "F12"), "5.000000000000");
  EXPECT_EQ(log.entries().size(), 0u);
}

}  // namespace
