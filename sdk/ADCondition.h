#pragma once
// The ad rules under the ad service: which formats are enabled, when automatic interstitials may appear,
// and the multiple-ad keys with their watch counts (plain preference ints "AdKey_" + key).
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "sdk/ADConditionValue.h"
#include "sdk/ADType.h"
#include "sdk/InterstitialApplyType.h"
#include "sdk/InterstitialType.h"
#include "sdk/MultipleAdType.h"
#include "sdk/ResponseAdInfo.h"

namespace Zandrel {

class ADCondition {
 public:
  // A missing record (null) is logged and changes nothing.
  void SetBannerInfo(const ResponseAdInfo* info);
  void SetMultipleAdInfo(const ResponseContinuousAdInfo* info);
  void SetInterstitial(const std::vector<ResponseInterstitialAdInfo>* infos);

  void ClearAllInterstitials();
  // Each replaces an existing entry of its type.
  void AddInterstitialApplyType(InterstitialApplyType type, float value);
  void AddInterstitial(InterstitialType type, ADConditionValue value);

  bool IsEnableBanner() const { return _enableBanner; }
  bool IsEnableMultipleAd() const { return _enableMultipleAd; }
  bool IsEnableInterstitial() const { return _enableInterstitial; }

  // In the order they were set.
  std::vector<InterstitialApplyType> GetInterstitialApplies() const;
  float GetInterstitialApplyValue(InterstitialApplyType type) const;
  bool TryGetInterstitialValue(InterstitialType type, ADConditionValue& value) const;
  bool HasInterstitialValue(InterstitialType type) const;

  void SetMultipleAdTye(MultipleAdType type) { _multipleAdType = type; }
  // Registers a key with its maximum count; a registered key keeps its first maximum.
  void AddMultipleAd(const std::string& key, int32_t maxCount);
  void RemoveMultipleAd(const std::string& key);
  ADType GetTypeOfMultipleAd(const std::string& key) const;
  static std::string MakeAdKey(std::string_view key) { return "AdKey_" + std::string(key); }
  // One more watch, stored and flushed.
  void CompleteWatchingMultipleAd(const std::string& key);
  // Watches in the current cycle (the maximum once a cycle is complete).
  int32_t GetMulipleAdShowCount(const std::string& key) const;
  int32_t GetMultipleAdRemainCountFoReward(const std::string& key) const;

  bool _enableBanner = true;
  bool _enableMultipleAd = false;
  bool _enableInterstitial = false;
  MultipleAdType _multipleAdType = static_cast<MultipleAdType>(0);
  // Insertion-ordered: the apply rules are walked in the order they were set.
  std::vector<std::pair<InterstitialApplyType, float>> _interstitialApplies;
  std::vector<std::pair<InterstitialType, ADConditionValue>> _interstitialData;
  std::map<std::string, int32_t> _multipleAdrewardItems;
  std::optional<ResponseAdInfo> _bannerInfo;
  std::optional<ResponseContinuousAdInfo> _multipleAdInfo;
  std::optional<std::vector<ResponseInterstitialAdInfo>> _interstitalInfo;

 private:
  // The key's maximum count, or none (logged) for a key that is not registered.
  std::optional<int32_t> MaxCount(const std::string& key) const;
  static int32_t WatchCount(const std::string& key);
};

}  // namespace Zandrel
