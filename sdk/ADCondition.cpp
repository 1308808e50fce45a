/*
 * Turns the ad rule records into flags and small lookup tables, and works out from a stored watch
 * count where a multiple-ad key stands in its cycle. The Set methods copy a record and derive the
 * flags from it; the interstitial one also rebuilds both of its tables. A multiple-ad key must be
 * added before it is asked about. Only its maximum is held here: the count lives in the preference
 * store, so removing a key and adding it again resumes the old count.
 */
#include "sdk/ADCondition.h"

#include <algorithm>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/store/StoreSystem.h"

namespace Zandrel {

namespace {

engine::KeyValueStore& PlainStore() { return engine::Engine::Require().System<engine::StoreSystem>().plain(); }

// A replaced entry keeps its place in the vector, so the order stays that of first insertion.
template <class K, class V>
void SetEntry(std::vector<std::pair<K, V>>& entries, K key, V value) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
  if (it != entries.end()) {
    it->second = value;
  } else {
    entries.emplace_back(key, value);
  }
}

// The pointer leads into the vector itself, so it holds only until the entries next change.
template <class K, class V>
const V* FindEntry(const std::vector<std::pair<K, V>>& entries, K key) {
  auto it = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.first == key; });
  return it != entries.end() ? &it->second : nullptr;
}

constexpr const char* kNotRegistered = "This multiple item is not registrated.";

}  // namespace

void ADCondition::SetBannerInfo(const ResponseAdInfo* info) {
  if (!info) {
    Debug::LogError("ResponseAdInfo is null.");
    return;
  }
  _bannerInfo = *info;
  _enableBanner = info->apply == 1;
}

void ADCondition::SetMultipleAdInfo(const ResponseContinuousAdInfo* info) {
  if (!info) {
    Debug::LogError("ResponseContinuousAdInfo is null.");
    return;
  }
  _multipleAdInfo = *info;
  _enableMultipleAd = info->apply == 1;
  _multipleAdType = static_cast<MultipleAdType>(info->condition);
}

void ADCondition::SetInterstitial(const std::vector<ResponseInterstitialAdInfo>* infos) {
  if (!infos) {
    Debug::LogError("ResponseInterstitialAdInfo is null.");
    return;
  }
  _interstitalInfo = *infos;
  // The first record alone decides whether the format is enabled; the rules of every record are
  // added below either way.
  _enableInterstitial = !infos->empty() && infos->front().apply == 1;
  // Rules from an earlier list must not survive beside the new ones. An empty list therefore
  // leaves both tables empty and the format off.
  ClearAllInterstitials();
  for (const ResponseInterstitialAdInfo& info : *infos) {
    AddInterstitialApplyType(static_cast<InterstitialApplyType>(info.timing_apply),
                             static_cast<float>(info.timing_value));
    AddInterstitial(static_cast<InterstitialType>(info.condition),
                    ADConditionValue{static_cast<float>(info.condition_value), 0.0f});
  }
}

void ADCondition::ClearAllInterstitials() {
  _interstitialApplies.clear();
  _interstitialData.clear();
}

void ADCondition::AddInterstitialApplyType(InterstitialApplyType type, float value) {
  SetEntry(_interstitialApplies, type, value);
}

void ADCondition::AddInterstitial(InterstitialType type, ADConditionValue value) {
  SetEntry(_interstitialData, type, value);
}

std::vector<InterstitialApplyType> ADCondition::GetInterstitialApplies() const {
  std::vector<InterstitialApplyType> types;
  types.reserve(_interstitialApplies.size());
  for (const auto& entry : _interstitialApplies) types.push_back(entry.first);
  return types;
}

// A missing rule and a rule stored as 0 both give 0; GetInterstitialApplies tells them apart.
float ADCondition::GetInterstitialApplyValue(InterstitialApplyType type) const {
  const float* value = FindEntry(_interstitialApplies, type);
  return value ? *value : 0.0f;
}

bool ADCondition::TryGetInterstitialValue(InterstitialType type, ADConditionValue& value) const {
  const ADConditionValue* found = FindEntry(_interstitialData, type);
  // The output is written in both cases, so a caller's old value is replaced by zeros when the
  // type is missing.
  value = found ? *found : ADConditionValue{};
  return found != nullptr;
}

bool ADCondition::HasInterstitialValue(InterstitialType type) const {
  return FindEntry(_interstitialData, type) != nullptr;
}

void ADCondition::AddMultipleAd(const std::string& key, int32_t maxCount) {
  // The counting divides by the maximum: a key that could never complete a cycle is refused.
  if (maxCount < 1) {
    Debug::LogError("A multiple item needs a maximum count of at least 1. key : " + key);
    return;
  }
  // try_emplace leaves an existing key alone, so changing a maximum takes RemoveMultipleAd first.
  _multipleAdrewardItems.try_emplace(key, maxCount);
}

void ADCondition::RemoveMultipleAd(const std::string& key) { _multipleAdrewardItems.erase(key); }

std::optional<int32_t> ADCondition::MaxCount(const std::string& key) const {
  auto it = _multipleAdrewardItems.find(key);
  if (it == _multipleAdrewardItems.end()) return std::nullopt;
  return it->second;
}

int32_t ADCondition::WatchCount(const std::string& key) { return PlainStore().GetInt(MakeAdKey(key), 0); }

// Gives the type of the next ad to show, not of the last one watched.
ADType ADCondition::GetTypeOfMultipleAd(const std::string& key) const {
  const std::optional<int32_t> m = MaxCount(key);
  if (!m) {
    Debug::LogError("Can't getting ad type that this multiple item is not registrated. key : " + key);
    return ADType::Unknown;
  }
  const int32_t n = WatchCount(key);
  // The next watch completes a cycle. With a maximum of 3 this holds at counts 2 and 5, so the
  // third and sixth ads are the rewarded ones.
  if (n != 0 && n % *m == *m - 1) return ADType::RewardedAd;
  return _multipleAdType == MultipleAdType::AllReward ? ADType::RewardedAdButNotPay : ADType::Interstitial;
}

void ADCondition::CompleteWatchingMultipleAd(const std::string& key) {
  if (!MaxCount(key)) {
    Debug::LogError(kNotRegistered);
    return;
  }
  engine::KeyValueStore& store = PlainStore();
  store.SetInt(MakeAdKey(key), WatchCount(key) + 1);
  // Saved at once, so the watch does not wait for some later save.
  store.Save();
}

int32_t ADCondition::GetMulipleAdShowCount(const std::string& key) const {
  const std::optional<int32_t> m = MaxCount(key);
  if (!m) {
    Debug::LogError(kNotRegistered);
    return 0;
  }
  const int32_t n = WatchCount(key);
  // A full cycle stays visible until the next watch: with a maximum of 3, count 3 gives 3 rather
  // than 0, and count 4 gives 1.
  if (n != 0 && n % *m == 0) return *m;
  return n % *m;
}

int32_t ADCondition::GetMultipleAdRemainCountFoReward(const std::string& key) const {
  const std::optional<int32_t> m = MaxCount(key);
  if (!m) {
    Debug::LogError(kNotRegistered);
    return 0;
  }
  const int32_t n = WatchCount(key);
  // The counterpart of the show count: for a registered key the two add up to the maximum. With a
  // maximum of 3, count 0 gives 3 left, count 3 gives 0 and count 4 gives 2.
  if (n != 0 && n % *m == 0) return 0;
  return *m - n % *m;
}

}  // namespace Zandrel
