/*
 * Pins the helpers down with tables of inputs and expected results. Where a helper draws at
 * random, a scoped default source is fed scripted values, so each pick, swap and comparison is
 * known in advance. Log capture confirms that an empty pick is reported, and two small enums cover
 * descriptions that are present, empty or not offered at all.
 */
#include "framework/Quissen/Utils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/Debug.h"

using engine::Color;
using engine::ScopedDefaultRandom;
using engine::Vector3;
using Quissen::Utils;

namespace probe {

// Only GOLD has a description; JEWEL gets an empty one and so must fall back to its name.
enum class Reward { NONE = 0, GOLD = 1000, JEWEL = 1001 };
KELVARIS_ENUM_NAMES(Reward, NONE, GOLD, JEWEL)
inline std::string_view EnumDescriptionOf(Reward r) { return r == Reward::GOLD ? "Gold coins" : ""; }

// Has no EnumDescriptionOf beside it, so the description branch is left out at compile time.
enum class Plain { A, B };
KELVARIS_ENUM_NAMES(Plain, A, B)

}  // namespace probe

namespace {

TEST(QuissenUtilsTest, FormatNumber) {
  struct Case {
    double value;
    const char* text;
  } cases[] = {
      {0.5, "0"},
      {0, "0"},
      {-5, "0"},
      {std::nan(""), "0"},
      {1, "1"},
      {999, "999"},
      {999.99, "1000"},
      {1000, "1K"},
      {1500, "1.5K"},
      {1999.999, "1.99K"},
      {2000000, "2M"},
      {123456789, "123.45M"},
      {4.5e12, "4.5T"},
      {1.5e15, "1.5aa"},
      {2.5e18, "2.5ab"},
      {3.555e93, "3.55ba"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(Utils::FormatNumber(c.value), c.text) << c.value;
}

// 0.125 and 0.375 are exact in binary, so scaling by 100 gives true halves, 12.5 and 37.5, which
// go to the even 12 and 38.
TEST(QuissenUtilsTest, RoundFloatHalvesToEven) {
  struct Case {
    float v;
    int c;
    float out;
  } cases[] = {{2.5f, 0, 2.0f},    {3.5f, 0, 4.0f},        {-2.5f, 0, -2.0f},      {0.125f, 2, 0.12f},
               {0.375f, 2, 0.38f}, {123.456f, -1, 120.0f}, {1.0f / 3.0f, 2, 0.33f}};
  for (const auto& c : cases) EXPECT_FLOAT_EQ(Utils::RoundFloat(c.v, c.c), c.out) << c.v << " " << c.c;
}

TEST(QuissenUtilsTest, DrawsUseTheDefaultRandom) {
  ScopedDefaultRandom scoped;
  const std::vector<int> list{10, 20, 30, 40};
  scoped.random().ScriptInts({2});
  EXPECT_EQ(Utils::RandomPick(list), 30);
  std::array<int, 3> table{7, 8, 9};
  // No draw is scripted for this pick, so only the presence of a value is checked.
  EXPECT_TRUE(Utils::RandomPick(table).has_value());

  engine::LogCapture log;
  EXPECT_EQ(Utils::RandomPick(std::vector<int>{}), std::nullopt);
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), 1);

  scoped.random().ScriptFloats({0.3f, 0.5f});
  EXPECT_TRUE(Utils::CheckProbability(0.5f));
  EXPECT_FALSE(Utils::CheckProbability(0.5f));  // not below

  // Entry i swaps with a draw from i..count-1.
  std::vector<int> shuffled{0, 1, 2, 3};
  // Three draws serve four entries. Swapping 0 with 2 gives {2,1,0,3}, 1 with 3 gives {2,3,0,1},
  // and 2 with 3 gives {2,3,1,0}.
  scoped.random().ScriptInts({2, 3, 3});
  Utils::Shuffle(shuffled);
  EXPECT_EQ(shuffled, (std::vector<int>{2, 3, 1, 0}));
  scoped.random().ScriptInts({0, 0, 0});  // clamped up to i: nothing moves
  Utils::Shuffle(shuffled);
  EXPECT_EQ(shuffled, (std::vector<int>{2, 3, 1, 0}));
}

TEST(QuissenUtilsTest, ColorsFromHtmlText) {
  struct Case {
    const char* text;
    std::optional<Color> color;
  } cases[] = {
      {"#FF0000", Color(1, 0, 0, 1)},
      {"#f00", Color(1, 0, 0, 1)},
      {"#00FF0080", Color::FromBytes(0, 255, 0, 128)},
      {"#0f08", Color::FromBytes(0, 255, 0, 136)},
      {"Teal", Color::FromBytes(0, 128, 128)},
      {"#12345", std::nullopt},
      {"#GG0000", std::nullopt},
      {"red ", std::nullopt},
      {"", std::nullopt},
      {"#", std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = Utils::ColorFromHTMLString(c.text);
    // An assertion rather than an expectation: a mismatch must stop here, before either optional
    // is dereferenced below.
    ASSERT_EQ(got.has_value(), c.color.has_value()) << c.text;
    if (got) {
      EXPECT_TRUE(*got == *c.color) << c.text;
    }
  }
}

TEST(QuissenUtilsTest, EnumDescriptionsAndVectors) {
  EXPECT_EQ(Utils::GetEnumDescription(probe::Reward::GOLD), "Gold coins");
  EXPECT_EQ(Utils::GetEnumDescription(probe::Reward::JEWEL), "JEWEL");
  EXPECT_EQ(Utils::GetEnumDescription(probe::Plain::B), "B");

  // The start point (5, 5, 5) must leave no trace in the result. The float cosine of 90 degrees is
  // not exactly 0, hence the tolerance on x.
  Vector3 p = Utils::CalcPosition({5, 5, 5}, 90.0f, 2.0f);
  EXPECT_NEAR(p.x, 0.0f, 1e-6f);
  EXPECT_FLOAT_EQ(p.y, 2.0f);
  EXPECT_EQ(p.z, 0.0f);
  Vector3 v = Utils::GetVelocity(180.0f, 3.0f);
  EXPECT_FLOAT_EQ(v.x, -3.0f);
  EXPECT_NEAR(v.y, 0.0f, 1e-6f);

  Vector3 mid = Utils::BezierCurve(0.5f, {0, 0, 0}, {2, 4, 0});
  EXPECT_TRUE(mid == Vector3(1, 2, 0));
  // The two linear midpoints are (0.5, 1, 0) and (1.5, 1, 0); halfway between them lies (1, 1, 0).
  Vector3 q = Utils::BezierCurve(0.5f, {0, 0, 0}, {1, 2, 0}, {2, 0, 0});
  EXPECT_TRUE(q == Vector3(1, 1, 0));
}

}  // namespace
