// The ad history: its records' JSON round trip through the save entries, what does not read, and the
// days since its creation.
#include "sdk/UserHistoryData.h"

#include <gtest/gtest.h>

#include "engine/core/Debug.h"
#include "engine/time/Clock.h"

namespace {

using Zandrel::UserHistoryData;

// Follows the counters out to the entries and into a second history, a separate object, so the
// values read back come only from the entries.
TEST(UserHistoryData, RecordsRoundTripThroughTheirSaveEntries) {
  engine::LogCapture log;
  UserHistoryData saved;
  saved.AddInterstitialStartCount();
  saved.AddInterstitialClickCount();
  saved.AddInterstitialClickCount();
  saved.AddRewardedAdStartCount();
  saved.AddRewardedAdCompleteCount();
  saved.AddMultipleAdSkipCount();
  saved.AddBannerClickCount();
  saved._payCount = 2;
  saved._payPrice = 4.5f;
  saved.SaveBannerHistory()
      .SaveInterstitialHistory()
      .SaveRewardedAdHistory()
      .SaveMultipleAdHistory()
      .SavePayCount()
      .SavePayPrice();
  saved.SaveCommit();

  // The expected text is compared whole, so it fixes the key order and shows that zero counters
  // are written too.
  EXPECT_EQ(saved._reservedSaveDataStr.at("ad_interstitial"),
            R"({"start_count":1,"complete_count":0,"skip_count":0,"click_count":2})");
  EXPECT_EQ(saved._reservedSaveDataStr.at("ad_reward"), R"({"start_count":1,"complete_count":1,"rewarded_count":0})");
  EXPECT_EQ(saved._reservedSaveDataStr.at("ad_continuous"),
            R"({"start_count":0,"complete_count":0,"skip_count":1,"rewarded_count":0})");
  EXPECT_EQ(saved._reservedSaveDataStr.at("ad_banner"), R"({"click_count":1})");
  EXPECT_EQ(saved._reservedSaveDataInt.at("pay_count"), 2);
  // 4.5 has an exact binary form, so the floats can be compared for equality.
  EXPECT_EQ(saved._reservedSaveDataFloat.at("pay_price"), 4.5f);

  saved.AddBannerClickCount();
  saved.SaveBannerHistory();  // replaces its entry
  EXPECT_EQ(saved._reservedSaveDataStr.at("ad_banner"), R"({"click_count":2})");

  UserHistoryData read;
  read.SetBannerHistory(saved._reservedSaveDataStr.at("ad_banner"));
  read.SetInterstitialHistory(saved._reservedSaveDataStr.at("ad_interstitial"));
  read.SetRewaredAdHistory(saved._reservedSaveDataStr.at("ad_reward"));
  read.SetMultipleAdHistory(saved._reservedSaveDataStr.at("ad_continuous"));
  EXPECT_EQ(read._adBanner.click_count, 2);
  EXPECT_EQ(read._adInterstitial.click_count, 2);
  EXPECT_EQ(read._adInterstitial.start_count, 1);
  EXPECT_EQ(read._adReward.complete_count, 1);
  EXPECT_EQ(read._adContinuous.skip_count, 1);
  // Checked before the bad texts below, since those add errors to the same log.
  EXPECT_TRUE(log.entries().empty());

  // An empty text is a fresh record; text that does not read leaves the record as it was.
  read.SetBannerHistory("");
  EXPECT_EQ(read._adBanner.click_count, 0);
  // Valid JSON with a text where a number belongs; the next line is not JSON at all. Both must
  // fail the read and leave the counters from above, which makes the count of logged errors 2.
  read.SetInterstitialHistory(R"({"start_count":"many"})");
  read.SetRewaredAdHistory("not json");
  EXPECT_EQ(read._adInterstitial.click_count, 2);
  EXPECT_EQ(read._adReward.complete_count, 1);
  EXPECT_EQ(log.Count("history does not read"), 2);

  read.OnCompleteSave(true);
  read.OnCompleteSave(false);
  // Only the failed save logs, so two calls give one entry.
  EXPECT_EQ(log.Count("Failed history data."), 1);
  EXPECT_EQ(read.ToStringRewardedAdHistory(), "Zandrel.RewardedHistory");
}

TEST(UserHistoryData, DaysOfCreatedRoundsHalvesToEven) {
  // Set before the history is built, because its constructor reads the current time; with a fixed
  // now the first answer is 0 days.
  engine::ScopedClocks clocks(engine::DateTime(2025, 1, 1));
  UserHistoryData history;
  EXPECT_EQ(history.DaysOfCreated(), 0);
  const int64_t now = engine::DateTime(2025, 1, 1).ToUnixSeconds();
  struct Case {
    double days;
    int32_t expected;
  };
  for (const Case c : {Case{2.5, 2}, Case{3.5, 4}, Case{2.49, 2}, Case{0.51, 1}, Case{-1.5, -2}}) {
    // For 2.5 days the creation lies 216000 seconds back; for -1.5 it lies 129600 seconds ahead of
    // now.
    history.SetCreatedTime(now - static_cast<int64_t>(c.days * 86400.0));
    EXPECT_EQ(history.DaysOfCreated(), c.expected) << c.days;
  }
}

}  // namespace
