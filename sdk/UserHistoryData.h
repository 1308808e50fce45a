#pragma once
// The ad history: payment and ad counters of this process, for the analytics events. Nothing of it is
// stored: the save entries are prepared and the commit does nothing, so every launch starts from zero.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "engine/time/DateTime.h"
#include "framework/Singleton.h"
#include "sdk/UserHistoryDataRecords.h"

namespace Zandrel {

class UserHistoryData : public Singleton<UserHistoryData> {
 public:
  static constexpr std::string_view kBannerKey = "ad_banner";
  static constexpr std::string_view kInterstitialKey = "ad_interstitial";
  static constexpr std::string_view kRewardKey = "ad_reward";
  static constexpr std::string_view kContinuousKey = "ad_continuous";
  static constexpr std::string_view kPayCountKey = "pay_count";
  static constexpr std::string_view kPayPriceKey = "pay_price";

  // Zero counters, created and updated now (UTC).
  UserHistoryData();

  // Unix seconds.
  void SetUpdatedTime(int64_t seconds);
  void SetCreatedTime(int64_t seconds);
  // Whole days from the creation to now (UTC), halves to even.
  int32_t DaysOfCreated() const;

  // An empty text gives a zero record; JSON that does not read keeps the record as it was (logged).
  void SetBannerHistory(std::string_view json);
  void SetInterstitialHistory(std::string_view json);
  void SetRewaredAdHistory(std::string_view json);
  void SetMultipleAdHistory(std::string_view json);
  // The record's type name.
  std::string ToStringBannerHistory() const { return "Zandrel.BannerHistory"; }
  std::string ToStringInterstitialHistory() const { return "Zandrel.InsterstitialHistory"; }
  std::string ToStringRewardedAdHistory() const { return "Zandrel.RewardedHistory"; }

  void AddBannerClickCount() { ++_adBanner.click_count; }
  void AddInterstitialStartCount() { ++_adInterstitial.start_count; }
  void AddInterstitialCompleteCount() { ++_adInterstitial.complete_count; }
  void AddInterstitialSkipCount() { ++_adInterstitial.skip_count; }
  void AddInterstitialClickCount() { ++_adInterstitial.click_count; }
  void AddRewardedAdStartCount() { ++_adReward.start_count; }
  void AddRewardedAdCompleteCount() { ++_adReward.complete_count; }
  void AddRewardedAdRewardedCount() { ++_adReward.rewarded_count; }
  void AddMultipleAdStartCount() { ++_adContinuous.start_count; }
  void AddMultipleAdCompleteCount() { ++_adContinuous.complete_count; }
  void AddMultipleAdSkipCount() { ++_adContinuous.skip_count; }
  void AddMultipleRewardedCount() { ++_adContinuous.rewarded_count; }

  // Each writes its entry (replacing one of the same key) and answers the history, for chaining.
  UserHistoryData& SavePayCount();
  UserHistoryData& SavePayPrice();
  UserHistoryData& SaveBannerHistory();
  UserHistoryData& SaveInterstitialHistory();
  UserHistoryData& SaveRewardedAdHistory();
  UserHistoryData& SaveMultipleAdHistory();
  // Stores nothing.
  void SaveCommit() {}
  void OnCompleteSave(bool success);

  int32_t _payCount = 0;
  float _payPrice = 0.0f;
  BannerHistory _adBanner;
  InsterstitialHistory _adInterstitial;
  MultipleAdHistory _adContinuous;
  RewardedHistory _adReward;
  engine::DateTime _updatedTime;
  engine::DateTime _createdTime;
  std::map<std::string, int32_t, std::less<>> _reservedSaveDataInt;
  std::map<std::string, float, std::less<>> _reservedSaveDataFloat;
  std::map<std::string, std::string, std::less<>> _reservedSaveDataStr;

 private:
  // The record's JSON under the entry key.
  template <class R>
  UserHistoryData& SaveRecord(std::string_view key, const R& record);
};

}  // namespace Zandrel
