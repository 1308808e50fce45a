/*
 * Checks the NumberUtil formulas against tables of inputs and expected results. The version test
 * passes its input through the settings of an engine built anew for each row; the other tests call
 * the static functions directly.
 */
#include "framework/NumberUtil.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace {

TEST(NumberUtilTest, VersionAsNumber) {
  // The valid rows fit first * 1000 + second * 100 + the first two digits of the third part:
  // 1.10.123 gives 1000 + 1000 + 12 = 2012. A wrong number of parts gives a silent 0; an empty or
  // non-numeric part among three also logs one error.
  struct Case {
    const char* version;
    int number;
    bool logged;
  } cases[] = {
      {"1.2.3", 1203, false}, {"1.10.123", 2012, false}, {"2.0.05", 2005, false},
      {"1.2", 0, false},      {"1.2.3.4", 0, false},     {"", 0, false},
      {"1.x.3", 0, true},     {"1.2.", 0, true},
  };
  for (const auto& c : cases) {
    engine::Settings settings;
    settings.Set("app.version", c.version);
    engine::LogCapture log;
    engine::Engine eng(settings);
    EXPECT_EQ(NumberUtil::GetVersionAsNumber(), c.number) << c.version;
    EXPECT_EQ(log.CountLevel(engine::LogLevel::Error), c.logged ? 1 : 0) << c.version;
  }
}

TEST(NumberUtilTest, RewardRates) {
  // Rates are rounded to two decimals (2/3 gives 0.67), and a zero divisor expects 1.5.
  struct Case {
    int a, b;
    float rate;
  } stages[] = {{30, 20, 1.5f}, {10, 20, 0.5f}, {10, 0, 1.5f}, {1, 3, 0.33f}, {2, 3, 0.67f}, {0, 5, 0.0f}};
  for (const auto& c : stages) EXPECT_FLOAT_EQ(NumberUtil::CalRewardRate(c.a, c.b), c.rate) << c.a << "/" << c.b;
  // The rate stops at 2.0: grades 100 and 200 expect the same.
  struct BonusCase {
    int grade, lv;
    float rate;
  } bonus[] = {{0, 1, 0.0f}, {1, 1, 0.02f}, {4, 101, 0.18f}, {100, 1, 2.0f}, {200, 1, 2.0f}};
  for (const auto& c : bonus) EXPECT_FLOAT_EQ(NumberUtil::CalBounsRewardRate(c.grade, c.lv), c.rate) << c.grade;
}

TEST(NumberUtilTest, PiecesAndPrices) {
  struct Case {
    int tier, piece, price;
  } cases[] = {{3, 150, 15000}, {2, 60, 3000}, {1, 20, 1000}, {0, 0, 0}, {4, 0, 0}};
  for (const auto& c : cases) {
    EXPECT_EQ(NumberUtil::GetNeedPiece(2, c.tier), c.piece) << c.tier;
    EXPECT_EQ(NumberUtil::GetTierUpPrice(2, c.tier), c.price) << c.tier;
  }
  EXPECT_EQ(NumberUtil::GetDrawPrice(0), 10);
  EXPECT_EQ(NumberUtil::GetDrawPrice(5), 60);
}

}  // namespace
