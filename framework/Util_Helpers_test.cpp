/*
 * Checks the text, overflow, sum, angle, shuffle and cipher helpers of Util, largely through
 * tables of inputs and expected results. The helpers for text, numbers and angles are called
 * without an engine; the tests that read the cipher key from the settings create one first.
 * Failure is expected as a value: no value from sums and the cipher, NaN from angles that are not
 * finite. The rows gather around the limits where a helper changes its behaviour.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <map>
#include <numeric>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/num/Num.h"
#include "framework/Util.h"

using engine::TimeSpan;
using engine::Vector3;
using kelvaris::AXIS;
using kelvaris::Util;

namespace {

// The ends of the 64-bit range, where negating, adding or multiplying in plain int64_t can
// overflow.
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

TEST(UtilTextsTest, DamageAndThousandCommaTexts) {
  // 999999 is the last value written in full and 1000000 the first in millions. 1050000 needs the
  // zero kept in "1.05M", since 50000 is 5 hundredths of a million. kMin64 has no positive int64_t
  // counterpart, so its size cannot come from a plain negation.
  struct Case {
    int64_t value;
    const char* damage;
    const char* comma;
  } cases[] = {
      {0, "0", "0"},
      {12, "12", "12"},
      {1234, "1,234", "1,234"},
      {999999, "999,999", "999,999"},
      {-999999, "-999,999", "-999,999"},
      {1000000, "1.00M", "1,000,000"},
      {1000009, "1.00M", "1,000,009"},
      {1050000, "1.05M", "1,050,000"},
      {1234567, "1.23M", "1,234,567"},
      {1999999, "1.99M", "1,999,999"},  // cut, not rounded
      {322122547050, "322122.54M", "322,122,547,050"},
      {-1234567, "-1.23M", "-1,234,567"},
      {kMax64, "9223372036854.77M", "9,223,372,036,854,775,807"},
      {kMin64, "-9223372036854.77M", "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Util::GetDamageText(c.value), c.damage) << c.value;
    EXPECT_EQ(Util::GetThousandCommaText(c.value), c.comma) << c.value;
  }
  // The braced types select the overload; the largest uint64_t would not fit the signed ones.
  EXPECT_EQ(Util::GetThousandCommaText(int32_t{0}), "0");
  EXPECT_EQ(Util::GetThousandCommaText(int32_t{-2147483647 - 1}), "-2,147,483,648");
  EXPECT_EQ(Util::GetThousandCommaText(uint64_t{0}), "0");
  EXPECT_EQ(Util::GetThousandCommaText(std::numeric_limits<uint64_t>::max()), "18,446,744,073,709,551,615");
}

TEST(UtilTextsTest, ClockTexts) {
  // 90061 is 86400 + 3600 + 60 + 1, one of each unit, hence "1:01:01:01". Days are neither padded
  // nor limited, as the last row shows, and negative input reads as zero.
  struct Case {
    int64_t seconds;
    const char* text;
  } cases[] = {
      {kMin64, "00:00"},
      {-5, "00:00"},
      {0, "00:00"},
      {1, "00:01"},
      {59, "00:59"},
      {60, "01:00"},
      {3599, "59:59"},
      {3600, "01:00:00"},
      {86399, "23:59:59"},
      {86400, "1:00:00:00"},
      {86520, "1:00:02:00"},
      {90061, "1:01:01:01"},
      {864000 + 36000, "10:10:00:00"},
      {kMax64, "106751991167300:15:30:07"},
  };
  for (const auto& c : cases) EXPECT_EQ(Util::GetReplaceTime3(c.seconds), c.text) << c.seconds;
}

TEST(UtilTextsTest, DurationInWords) {
  // std::less<> lets find take the string_view key without building a string.
  const std::map<std::string, std::string, std::less<>> words = {
      {"local_260", "d"}, {"local_261", "h"}, {"local_262", "m"}, {"local_263", "s"}};
  // Holds words by reference, so the map must outlive it. The "?" makes a request for an
  // unexpected key show up in the result.
  Util::TextLookup text = [&words](std::string_view key) {
    auto it = words.find(key);
    return it == words.end() ? std::string("?") : it->second;
  };
  // Three arguments are hours, minutes and seconds; four begin with days. -61 seconds splits into
  // -1 minute and -1 second, so each piece carries its own sign.
  struct Case {
    TimeSpan span;
    const char* text;
  } cases[] = {
      {TimeSpan(1, 0, 5), " 1h 5s"},  // no days: leading blank; no minute piece
      {TimeSpan(0), ""},
      {TimeSpan(2, 3, 4, 5), "2d 3h 4m 5s"},
      {TimeSpan(1, 0, 0, 0), "1d"},
      {TimeSpan(0, 0, 30, 0), " 30m"},
      {TimeSpan::FromSeconds(-61), " -1m -1s"},
  };
  for (const auto& c : cases) EXPECT_EQ(Util::GetTime(c.span, text), c.text) << c.span.Ticks();
  EXPECT_EQ(Util::GetTime(TimeSpan(1, 0, 5), nullptr), " 1 5");  // no text source: numbers only
}

TEST(UtilMathTest, OverflowGuards) {
  // The cap itself passes unchanged and one more is cut back to it. Negative amounts also become
  // the cap, not 0, because they are taken as wrapped.
  struct IntCase {
    int32_t in, out;
  } ints[] = {{2100000001, 2100000000},
              {-1, 2100000000},
              {2100000000, 2100000000},
              {0, 0},
              {123, 123},
              {2147483647, 2100000000},
              {-2147483647 - 1, 2100000000}};
  for (const auto& c : ints) EXPECT_EQ(Util::IntFix(c.in), c.out) << c.in;
  struct LongCase {
    int64_t in, out;
  } longs[] = {{-5, kMax64}, {kMin64, kMax64}, {0, 0}, {kMax64, kMax64}, {42, 42}};
  for (const auto& c : longs) EXPECT_EQ(Util::LongFix(c.in), c.out) << c.in;
  // A scaled value past the 64-bit range comes out as the minimum, which the guard turns into the maximum.
  EXPECT_EQ(Util::LongFix(engine::num::ScaleToInt64(kMax64, 1.0f)), kMax64);
  // 2^62 times 4 is 2^64, clearly out of range, while the line above sits right at the limit.
  EXPECT_EQ(Util::LongFix(engine::num::ScaleToInt64(int64_t{1} << 62, 4.0f)), kMax64);
}

TEST(UtilMathTest, RangeSums) {
  // 100..199 is 199 * 200 / 2 - 99 * 100 / 2 = 19900 - 4950 = 14950. With 10 and 5 the same
  // formula gives 15 - 45 = -30, so callers must order the bounds themselves if they want a real
  // sum. For m = 4294967296 the first product halves to 2^63 + 2^31, past the largest int64_t.
  struct Case {
    int64_t n, m;
    std::optional<int64_t> sum;
  } cases[] = {
      {1, 100, 5050},
      {5, 5, 5},
      {6, 5, 0},
      {0, 0, 0},
      {-3, 3, 0},
      {100, 199, 14950},
      {10, 5, -30},                              // the formula's value below an empty range
      {1, 4294967295ll, 9223372034707292160ll},  // m(m+1)/2 just fits
      {1, 4294967296ll, std::nullopt},           // does not fit 64 bits
      {kMax64, kMax64, std::nullopt},            // beyond the decimal range on the way
      {kMin64, kMax64, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Util::GetSumNfromM(c.n, c.m), c.sum) << c.n << ".." << c.m;
}

TEST(UtilMathTest, DirectionAngles) {
  const Vector3 o{0, 0, 0};
  // A point along +x lies at 0 degrees; minus 90 is -90, and adding 360 gives 270. A point along
  // +y lies at 90 and gives 0, so up is the zero direction.
  struct Case {
    Vector3 to;
    float z;
  } quadrants[] = {
      {{1, 0, 0}, 270.0f}, {{0, 1, 0}, 0.0f},   {{-1, 0, 0}, 90.0f},   {{0, -1, 0}, 180.0f},
      {{1, 1, 0}, 315.0f}, {{-1, 1, 0}, 45.0f}, {{-1, -1, 0}, 135.0f}, {{1, -1, 0}, 225.0f},
  };
  for (const auto& c : quadrants) {
    float z = Util::GetZangleFromTwoPosition(o, c.to);
    EXPECT_NEAR(z, c.z, 1e-4f) << c.to.x << "," << c.to.y;
    EXPECT_GE(z, 0.0f);
    EXPECT_LE(z, 360.0f);
    EXPECT_EQ(Util::GetAngleFromTwoPosition(o, c.to, AXIS::X_AND_Y), z);
    // The same direction in the x-z plane.
    Vector3 flat{c.to.x, 0, c.to.y};
    EXPECT_EQ(Util::GetYangleFromTwoPosition(o, flat), z);
    EXPECT_EQ(Util::GetAngleFromTwoPosition(o, flat, AXIS::X_AND_Z), z);
  }
  // The offset is (1, 0) in x and y; the differing z values must not matter.
  EXPECT_NEAR(Util::GetZangleFromTwoPosition({5, 5, 9}, {6, 5, -3}), 270.0f, 1e-4f);  // from the offset
  // AXIS has a fixed underlying type, so a value without an enumerator is legal and has to reach
  // the fallback of 0.
  EXPECT_EQ(Util::GetAngleFromTwoPosition(o, {1, 0, 0}, static_cast<AXIS>(2)), 0.0f);
}

TEST(UtilMathTest, AngleRanges) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // The columns part at full turns: normalizing stops at 360 and so keeps it, even for 720, while
  // clamping turns it into 0.
  struct Case {
    float in, normalized, clamped;
  } cases[] = {
      {0.0f, 0.0f, 0.0f},
      {360.0f, 360.0f, 0.0f},
      {720.0f, 360.0f, 0.0f},
      {400.0f, 40.0f, 40.0f},
      {-10.0f, 350.0f, 350.0f},
      {-360.0f, 0.0f, 0.0f},
      {-370.0f, 350.0f, 350.0f},
      {10.5f, 10.5f, 10.5f},
      {1e30f, std::fmod(1e30f, 360.0f), std::nanf("")},  // the game's loops never end there
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Util::GetNormalizedAngle(c.in), c.normalized) << c.in;
    // NaN in the clamped column marks a row without a Clamp0360 check; it could not serve as an
    // expected value, since NaN equals nothing, itself included.
    if (!std::isnan(c.clamped)) {
      EXPECT_EQ(Util::Clamp0360(c.in), c.clamped) << c.in;
    }
  }
  EXPECT_TRUE(std::isnan(Util::GetNormalizedAngle(nan)));
  EXPECT_TRUE(std::isnan(Util::GetNormalizedAngle(inf)));
  EXPECT_TRUE(std::isnan(Util::GetNormalizedAngle(-inf)));
  EXPECT_TRUE(std::isnan(Util::Clamp0360(inf)));
}

TEST(UtilMathTest, ShuffleKeepsEveryEntry) {
  // The order depends on the clock, so only the content is checked: after sorting, a lost or
  // doubled entry would break the run 0..49.
  std::vector<int> list(50);
  std::iota(list.begin(), list.end(), 0);
  Util::Shuffle(list);
  std::vector<int> sorted = list;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 50; ++i) EXPECT_EQ(sorted[static_cast<size_t>(i)], i);
  // With fewer than two entries the shuffle loop never runs, so no random range is requested.
  std::vector<int> empty, one{7};
  Util::Shuffle(empty);
  Util::Shuffle(one);
  EXPECT_EQ(one, std::vector<int>{7});
}

TEST(UtilCipherTest, KeepsTheStoredFormat) {
  // Made with `openssl enc -aes-128-cbc -base64`, key and IV the zero-padded key text.
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  } cases[] = {
      {"abc", "hello world", "qp95GOMpv4909HETTWWZVw=="},
      {"0123456789abcdefXYZ", "Grüße, 世界! a longer text over two blocks",  // key cut to 16
       "Ju5Iv4moZoQtjLlNxCqq2BeeViHMTf4kyHoPX509KIsFopvsxaLx/jHG+EsEDWMQ"},
  };
  // Both directions are compared with fixed texts. A round trip alone would still pass if Encrypt
  // and Decrypt changed together, yet texts already stored would no longer open.
  for (const auto& c : cases) {
    EXPECT_EQ(Util::Encrypt(c.plain, c.key), c.cipher) << c.key;
    EXPECT_EQ(Util::Decrypt(c.cipher, c.key), c.plain) << c.key;
  }
}

TEST(UtilCipherTest, RoundTripsUnderTheConfiguredKeyAndFailsAsAValue) {
  // Reads the app's real settings file through a path macro set by the build, so editing the key
  // there can fail this test.
  auto loaded = engine::Settings::LoadFile(std::string(KELVARIS_SOURCE_DIR) + "/app/kelvaris.settings.json");
  ASSERT_TRUE(loaded);  // the app's default settings carry the key
  engine::Engine eng(*loaded);
  auto key = Util::TextCipherKey();
  ASSERT_TRUE(key);
  // Checks only the length and kind of the characters, which keeps the key itself out of the test.
  EXPECT_EQ(key->size(), 53u);
  EXPECT_TRUE(
      std::all_of(key->begin(), key->end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)); }));

  const std::string words = "FOO BAR 바보 ";
  auto cipher = Util::Encrypt(words, *key);
  ASSERT_TRUE(cipher);
  EXPECT_EQ(Util::Decrypt(*cipher, *key), words);
  // Padding turns an empty text into one full block of 16 bytes, so it survives the trip. An empty
  // cipher text, tried last below, has no block at all and fails.
  EXPECT_EQ(Util::Decrypt(*Util::Encrypt("", *key), *key), "");

  EXPECT_EQ(Util::Decrypt("not base64!", *key), std::nullopt);
  // 16 Base64 characters decode to 12 bytes, short of the 16-byte block.
  EXPECT_EQ(Util::Decrypt("qp95GOMpv4909HET", *key), std::nullopt);  // not a whole cipher text
  EXPECT_EQ(Util::Decrypt("", *key), std::nullopt);
}

TEST(UtilCipherTest, AMissingKeySettingIsLogged) {
  // The capture exists before the call that logs, and the engine gets no settings, so the key
  // reads as empty.
  engine::LogCapture log;
  engine::Engine eng;
  EXPECT_EQ(Util::TextCipherKey(), std::nullopt);
  EXPECT_TRUE(log.Contains("framework.text_cipher_key"));
}

}  // namespace
