// The hub's ready-made attribution events, the social send times and the label tables.
#include <limits>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/MobileAnalytics.h"
#include "engine/services/Services.h"
#include "engine/store/StoreSystem.h"
#include "engine/time/TimeSpan.h"
#include "sdk/AppEventManager.h"
#include "sdk/AppEventName.h"

namespace Zandrel {

namespace {

using engine::services::Attribution;
using engine::services::MobileAnalytics;
using engine::services::Services;

Attribution& AttributionService() { return Services::Current().Get<Attribution>(); }

}  // namespace

// Null sends nothing. The purchase goes directly to the service, not through SendAttributionEvent,
// so its name gets no editor suffix.
void AppEventManager::AttrEventPurchase(const PurchasedProduct* product) {
  if (!product) return;
  AttributionService().LogPurchase({{"currency", product->isoCurrencyCode},
                                    {"revenue", product->localizedPriceText},
                                    {"quantity", "1"},
                                    {"content_id", product->id},
                                    {"description", product->localizedDescription}},
                                   false);
}

void AppEventManager::AttrEventAdImpression(ADType type) {
  // The label for the types without a case of their own: RewardedAdButNotPay and Unknown.
  const char* name = "etc.";
  switch (type) {
    case ADType::RewardedAd: name = "RewardedAd"; break;
    case ADType::Interstitial: name = "Interstitial"; break;
    case ADType::Banner: name = "Banner"; break;
    default: break;
  }
  AttributionService().LogAdImpression(name);
}

// Builds the parameters for the four AdRv events. The scene is always sent, even when empty; the
// others are left out when the caller has none. Reason "shop" with count 5 and no item or unit
// gives znd_scene=shop and znd_reward=5.
void AppEventManager::SendAdRv(std::string_view eventName, std::string_view reason, std::string_view rewardItem,
                               int32_t rewardCount, std::string_view adUnitId) {
  Parameters parameters{{"znd_scene", std::string(reason)}};
  // The smallest int32 means no count was given. Zero is a real count and is sent as "0".
  if (rewardCount != std::numeric_limits<int32_t>::min()) parameters.emplace("znd_reward", std::to_string(rewardCount));
  if (!rewardItem.empty()) parameters.emplace("znd_reward_type", std::string(rewardItem));
  if (!adUnitId.empty()) parameters.emplace("znd_placement_id", std::string(adUnitId));
  SendAttributionEvent(eventName, parameters);
}

void AppEventManager::AttrEventAdRvPrompt(std::string_view reason, std::string_view rewardItem, int32_t rewardCount,
                                          std::string_view adUnitId) {
  // The four AdRv methods differ only in the event name, so a change to their parameters belongs
  // in SendAdRv.
  SendAdRv("znd_ad_rv_prompt", reason, rewardItem, rewardCount, adUnitId);
}

void AppEventManager::AttrEventAdRvRequest(std::string_view reason, std::string_view rewardItem, int32_t rewardCount,
                                           std::string_view adUnitId) {
  SendAdRv("znd_ad_rv_requested", reason, rewardItem, rewardCount, adUnitId);
}

void AppEventManager::AttrEventAdRvInitiated(std::string_view reason, std::string_view rewardItem, int32_t rewardCount,
                                             std::string_view adUnitId) {
  SendAdRv("znd_ad_rv_initiated", reason, rewardItem, rewardCount, adUnitId);
}

void AppEventManager::AttrEventAdRvCompleted(std::string_view reason, std::string_view rewardItem, int32_t rewardCount,
                                             std::string_view adUnitId) {
  SendAdRv("znd_ad_rv_completed", reason, rewardItem, rewardCount, adUnitId);
}

void AppEventManager::AttrEventInterstitialRequest(std::string_view reason) {
  // Parameters is spelled out because the argument is an optional map; the interstitial events
  // share the scene key with the AdRv ones.
  SendAttributionEvent("znd_ad_interstitial_requested", Parameters{{"znd_scene", std::string(reason)}});
}

void AppEventManager::AttrEventInterstitialImpression(std::string_view reason) {
  SendAttributionEvent("znd_ad_interstitial_impression", Parameters{{"znd_scene", std::string(reason)}});
}

void AppEventManager::AttrEventInterstitialClick(std::string_view reason) {
  SendAttributionEvent("znd_ad_interstitial_click", Parameters{{"znd_scene", std::string(reason)}});
}

void AppEventManager::AttrEventInterstitialExit(std::string_view reason, bool watchedToEnd) {
  // Parameters hold text only, so the flag travels as "1" or "0".
  SendAttributionEvent("znd_ad_interstitial_exit",
                       Parameters{{"znd_scene", std::string(reason)}, {"znd_ad_completed", watchedToEnd ? "1" : "0"}});
}

// With no parameters given, SendAttributionEvent passes an empty map to the service.
void AppEventManager::AttrEventBannerImpression() { SendAttributionEvent("znd_ad_banner_impression"); }

void AppEventManager::AttrEventBannerClick(std::string_view reason) {
  SendAttributionEvent("znd_ad_banner_click", Parameters{{"znd_scene", std::string(reason)}});
}

void AppEventManager::AttrEventIDPLogin() { AttributionService().LogLogin(); }

// Reports that a player came back on day 0, 1 or 2 after registering, once for each of these days.
// Days are spans of 24 hours from the moment of registration, not calendar days: a player who
// registered at 20:00 and returns at 10:00 the next morning is still on day 0, and one who returns
// after 30 hours is on day 1.
void AppEventManager::AttrEventRetetion(int32_t uid, int32_t registUnixTime) {
  const engine::DateTime registDay = engine::DateTime::FromUnixSeconds(registUnixTime);
  const engine::TimeSpan gap = engine::DateTime::UtcNow() - registDay;
  Debug::LogError("registUnixTime : " + std::to_string(registUnixTime));
  Debug::LogError("registDay : " + registDay.ToString());
  Debug::LogError("gap : " + gap.ToString());
  int32_t day = 0;
  // The upper ends are inclusive, so exactly 24 hours is still day 0. A negative gap, from a
  // device clock behind the registration time, also lands here.
  if (gap <= engine::TimeSpan::FromHours(24)) {
    day = 0;
  } else if (gap <= engine::TimeSpan::FromHours(48)) {
    day = 1;
  } else if (gap <= engine::TimeSpan::FromHours(72)) {
    day = 2;
  } else {
    // Past 72 hours nothing is sent or stored.
    return;
  }
  // UID 42, registered at 1700000000 and back on day 1, gives "retention_42_1700000000_d1". With
  // the UID in the key, several accounts on one device are counted separately.
  const std::string key =
      "retention_" + std::to_string(uid) + "_" + std::to_string(registUnixTime) + "_d" + std::to_string(day);
  engine::KeyValueStore& plain = engine::Engine::Require().System<engine::StoreSystem>().plain();
  // Only the key's presence counts; the stored 1 is never read here.
  if (plain.HasKey(key)) return;
  plain.SetInt(key, 1);
  AttributionService().LogRetention(day);
}

// The promoted app's event is built without parameters and never sent.
void AppEventManager::AttrCrossPromotion(std::string_view) {}

void AppEventManager::MobileAnalyticsPurchaseEvent(float price, std::string_view orderId, std::string_view productId) {
  // A purchase made before the dependency check has succeeded is not logged here and not kept for
  // later.
  if (!_mobileAnalyticsInit) return;
  Services::Current().Get<MobileAnalytics>().LogEvent(
      "purchase", {{"price", price}, {"order_id", std::string(orderId)}, {"product_id", std::string(productId)}});
}

// ---- Social send times

double AppEventManager::GetSendInterval(std::string_view eventName) {
  auto it = _lastSendTimes.find(eventName);
  // The first question about a name starts its clock and answers 0, so a later one measures from
  // that moment unless a send has restarted it. For an event sent at 12:00:00 and asked about at
  // 12:00:45 the answer is 45.0.
  if (it == _lastSendTimes.end()) {
    InitSendTime(eventName);
    return 0.0;
  }
  return (engine::DateTime::UtcNow() - it->second).TotalSeconds();
}

void AppEventManager::InitSendTime(std::string_view eventName) {
  // Overwrites the earlier time, so the interval counts from the latest send; a plain emplace
  // would keep the first.
  _lastSendTimes.insert_or_assign(std::string(eventName), engine::DateTime::UtcNow());
}

// ---- Tables

bool AppEventManager::IsAdvertisementAppEvent(std::string_view eventName) {
  using N = AppEventName;
  // The same twelve names have a row in the sums table of AppendEssentialAttibute, so a new ad
  // event needs an entry in both places.
  for (std::string_view n : {N::REWARD_AD_STARTED, N::REWARD_AD_CLICK, N::REWARD_AD_ENDED, N::REWARD_AD_REWARDED,
                             N::BANNER_AD_CLICK, N::INTERSTITIAL_STARTED, N::INTERSTITIAL_CLICK, N::INTERSTITIAL_ENDED,
                             N::INTERSTITIAL_SKIP, N::MULTI_AD_STARTED, N::MULTI_AD_ENDED, N::MULTI_AD_REWARDED}) {
    if (n == eventName) return true;
  }
  return false;
}

// The leading number is part of the fixed label, not computed from the enum value, so reordering
// the enum doesn't change the texts.
std::string AppEventManager::ToStringInterstitialApplyType(InterstitialApplyType type) {
  switch (type) {
    case InterstitialApplyType::AfterFewSeconds: return "1. nSec After Access";
    case InterstitialApplyType::AfterLaunchFewTimes: return "2. Launch App nTimes and more";
    case InterstitialApplyType::RepeatAtLaunch: return "3. Every nTimes Launch App";
    default: return "Called menualy";
  }
}

std::string AppEventManager::ToStringInterstitialType(InterstitialType type) {
  switch (type) {
    case InterstitialType::EnterLobbyAtFirstTime: return "1. Launch App";
    case InterstitialType::ReturnLobbyAfterAdReward: return "2. Every nTimes Lobby_Reward_x";
    case InterstitialType::ReturnLobby: return "3. Every Lobby nTimes Lobby_Reward_o";
    case InterstitialType::ReturnLobbyAfterWatchingAnyAD: return "4. Last AD after nSeconds Lobby";
    case InterstitialType::ReactiveApp: return "5. Sleep nSeconds";
    // Any type without a case above gets this label, including one newly added to the enum.
    default: return "Called menualy";
  }
}

}  // namespace Zandrel
