/*
 * Starts the analytics channels and fans each event out to them. SendAppEvent completes the record
 * with player attributes, sends it as text to the attribution service at once and, if the social
 * SDK is up, queues a typed form for the end of the frame. Two flags, set by the services' answers
 * during Init, gate the channels: _isInitialized the social events and _mobileAnalyticsInit the
 * mobile analytics ones. Attribution events check neither flag.
 */
#include "sdk/AppEventManager.h"

#include <limits>
#include <utility>

#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/services/MobileAnalytics.h"
#include "engine/services/Services.h"
#include "engine/store/StoreSystem.h"
#include "engine/time/TimeSpan.h"
#include "sdk/AdManager.h"
#include "sdk/AppEventName.h"
#include "sdk/GameClientInfo.h"
#include "sdk/GameServerConnector.h"
#include "sdk/UserHistoryData.h"
#include "sdk/Util.h"
#include "sdk/ZndEvent.h"

namespace Zandrel {

namespace {

using engine::services::Attribution;
using engine::services::MobileAnalytics;
using engine::services::Services;
using engine::services::Social;

// An attribute whose name holds this goes to the attribution service only.
constexpr std::string_view kAttributionOnlyMarker = "_ATTR_ONLY";
constexpr int32_t kNoCount = std::numeric_limits<int32_t>::min();

Attribution& AttributionService() { return Services::Current().Get<Attribution>(); }
Social& SocialService() { return Services::Current().Get<Social>(); }
MobileAnalytics& MobileAnalyticsService() { return Services::Current().Get<MobileAnalytics>(); }

// Exact, case-sensitive match.
bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
  for (std::string_view n : names) {
    if (n == name) return true;
  }
  return false;
}

// The spending attributes shared by all the event groups in AppendEssentialAttibute.
void AppendPayment(AppEventData& data, const UserHistoryData& history) {
  data.Append("PLAYER_TOTAL_SPENT_IN_USD", history._payPrice)
      .Append("PLAYER_TOTAL_PURCHASE_COUNT", history._payCount)
      .Append("PLAYER_SINCE_REGISTERED", history.DaysOfCreated());
}

}  // namespace

void AppEventManager::Awake() {
  ComponentSingleton<AppEventManager>::Awake();
  _isInitialized = false;
  // Init passes _aosKey on to ZndEvent, so Awake has to run before it.
  _aosKey = Util::ReadKey("AppEventManager", "ZANDREL_AOS_KEY");
  _iosKey = Util::ReadKey("AppEventManager", "ZANDREL_IOS_KEY");
}

// ---- Start-up

void AppEventManager::Init(InitCallback callback) {
  // Every Init's callback runs once, also when an earlier start-up has not answered yet.
  if (_initCallback && callback) {
    // The waiting callback and the new one are moved into one wrapper that calls them in the order
    // they were given, with the same result. A third Init wraps that wrapper again. An Init
    // without a callback leaves the waiting one untouched.
    _initCallback = [first = std::move(_initCallback), second = std::move(callback)](bool result) {
      first(result);
      second(result);
    };
  } else if (callback) {
    _initCallback = std::move(callback);
  }

  // An empty key is passed as no key at all.
  Analytics::ZndEvent::Initialize(_aosKey.empty() ? std::nullopt : std::optional<std::string>(_aosKey), "");

  GameClientInfo& client = GameClientInfo::Instance();
  Attribution& attribution = AttributionService();
  // The user ID is set before Init so that it is in place when the attribution service starts.
  attribution.SetCustomerUserId(client.GetDeviceID());
  attribution.Init(client.AttributionDevKey());

  InitSocialEvents();
  InitMobileAnalytics();
}

void AppEventManager::InitSocialEvents() {
  Social& social = SocialService();
  // With the social SDK already up there is no answer to wait for: the callback runs inside Init,
  // before the mobile analytics check has even been started.
  if (social.IsInitialized()) {
    social.ActivateApp();
    _isInitialized = true;
    RunInitCallback(true);
    return;
  }
  // The answer may come when this component is gone, so the lambda holds a Ref and tests it
  // instead of using a bare this.
  engine::Ref<AppEventManager> self(this);
  social.Init([self](bool initialised) {
    if (self) self->SocialEventsInitCallback(initialised);
  });
}

void AppEventManager::SocialEventsInitCallback(bool initialised) {
  if (initialised) {
    SocialService().ActivateApp();
    _isInitialized = true;
  } else {
    Debug::LogError("The social SDK failed to initialise; events go to the attribution service only.");
    _isInitialized = false;
  }
  // Runs after the flag is set, so a callback that sends an event at once already reaches the
  // social service. A failure is reported too, as false, so that nobody waits for ever.
  RunInitCallback(initialised);
}

void AppEventManager::RunInitCallback(bool result) {
  // The member is emptied before the call. The callback thus runs once, and one that calls Init
  // again can store a new callback without having it wiped afterwards. The explicit nullptr is
  // needed because a moved-from std::function has no specified content.
  InitCallback done = std::move(_initCallback);
  _initCallback = nullptr;
  if (done) done(result);
}

void AppEventManager::InitMobileAnalytics() {
  engine::Ref<AppEventManager> self(this);
  MobileAnalyticsService().CheckDependencies([self](MobileAnalytics::DependencyStatus status) {
    if (!self) return;
    // On any other status the flag isn't set here, and mobile analytics events stay blocked while
    // it is false.
    if (status != MobileAnalytics::DependencyStatus::Available) {
      Debug::LogError(std::string("Could not resolve all mobile analytics dependencies: ") +
                      engine::services::DependencyStatusName(status));
      return;
    }
    MobileAnalytics& mobile = MobileAnalyticsService();
    mobile.LogLogin();
    self->_mobileAnalyticsInit = true;
    mobile.SetUserId(GameClientInfo::Instance().GetDeviceID());
  });
}

// ---- Events

void AppEventManager::SendAppEvent(AppEventData data, bool) {
  // data is this method's own copy, so the caller's record stays as it was. This has to come
  // before the loop and before _valueToSume is read, as it adds attributes and may replace that
  // value.
  AppendEssentialAttibute(data);
  Parameters parameters;
  Social::Parameters typed;
  for (const AppEventElement& element : data.elements()) {
    std::string text = element.GetValueText();
    // Drops empty texts and elements of no valid type from both forms of the event.
    if (text.empty()) continue;
    parameters.emplace(element._eventName, std::move(text));
    // An attribute named "LEVEL_ATTR_ONLY", for example, is in parameters by now but never gets
    // into typed. The marker may stand anywhere in the name.
    if (element._eventName.find(kAttributionOnlyMarker) != std::string::npos) continue;
    if (std::optional<AppEventElement::Value> value = element.GetValue()) {
      // Keeps the int, float or string type for the social service, where parameters holds text
      // only.
      std::visit([&](const auto& v) { typed.emplace_back(element._eventName, Social::Value(v)); }, *value);
    }
  }
  SendAttributionEvent(data._eventName, parameters);
  // Until the social SDK is up, its copy of the event is dropped, not kept for later.
  if (!_isInitialized) return;
  // The send time is stamped at the request, not when the routine logs the event at the end of the
  // frame.
  InitSendTime(data._eventName);
  StartRoutine(SocialEventSend(data._eventName, data._valueToSume, std::move(typed)));
}

void AppEventManager::SendAppEvent(std::string_view eventName, float valueToSum,
                                   const std::vector<std::pair<std::string, int32_t>>& attributes) {
  // The pairs go in before the other overload adds its essential attributes. A name repeated in
  // the list keeps its first value.
  AppEventData data(std::string(eventName), valueToSum);
  for (const auto& [name, value] : attributes) data.Append(name, value);
  SendAppEvent(std::move(data));
}

// The parameters are taken by value because the routine goes on after SendAppEvent has returned;
// references to that method's locals would dangle after the wait.
engine::Routine AppEventManager::SocialEventSend(std::string eventName, float valueToSum,
                                                 Social::Parameters parameters) {
  co_await engine::WaitForEndOfFrame{};
  SocialService().LogAppEvent(std::move(eventName), valueToSum, std::move(parameters));
}

// Changes data in place and returns the same object. It picks the extra attributes by event name;
// a name in none of the groups gets only the player's ID and the app version.
AppEventData& AppEventManager::AppendEssentialAttibute(AppEventData& data) {
  const int32_t uid = GameServerConnector::Instance().GetUID();
  GameClientInfo& client = GameClientInfo::Instance();
  // The smallest int32 stands for "no UID yet"; the device ID then identifies the player instead.
  if (uid == std::numeric_limits<int32_t>::min()) {
    data.Append("PLAYER_DEVICE_ID", client.GetDeviceID());
  } else {
    data.Append("PLAYER_CID", uid);
  }
  // Appended as text, so the social service gets a string here, not an int.
  data.Append("APP_VERSION", std::to_string(client.VersionCode()));

  const UserHistoryData& history = UserHistoryData::Instance();
  // A view into data; it stays valid because the appends below change the attributes, not
  // _eventName.
  const std::string_view name = data._eventName;
  using N = AppEventName;
  if (IsOneOf(name, {N::GAME_STARTED, N::GAME_ENDED, N::SKILL_SELECT})) {
    AppendPayment(data, history);
    data.Append("ADFREE", AdManager::Instance().IsAdFree() ? "YES" : "NO");
  } else if (name == N::CURRENCY_SINK_COIN) {
    AppendPayment(data, history);
  } else if (IsOneOf(name, {N::REWARD_AD_STARTED, N::REWARD_AD_CLICK, N::REWARD_AD_ENDED, N::REWARD_AD_REWARDED})) {
    data.Append("PLAYER_TOTAL_REWARD_AD_START_COUNT", history._adReward.start_count)
        .Append("PLAYER_TOTAL_REWARD_AD_END_COUNT", history._adReward.complete_count)
        .Append("PLAYER_TOTAL_REWARD_AD_REWARDED_COUNT", history._adReward.rewarded_count);
    AppendPayment(data, history);
    const double now = (engine::DateTime::UtcNow() - engine::DateTime::UnixEpoch()).TotalSeconds();
    data.Append("CURRENT_TIME_UTC", static_cast<float>(now));
  } else if (name == N::BANNER_AD_CLICK) {
    data.Append("PLAYER_TOTAL_BANNER_AD_CLICK_COUNT", history._adBanner.click_count);
    AppendPayment(data, history);
  } else if (IsOneOf(name,
                     {N::INTERSTITIAL_STARTED, N::INTERSTITIAL_CLICK, N::INTERSTITIAL_ENDED, N::INTERSTITIAL_SKIP})) {
    data.Append("PLAYER_TOTAL_INTERSTITIAL_START_COUNT", history._adInterstitial.start_count)
        .Append("PLAYER_TOTAL_INTERSTITIAL_CLICK_COUNT", history._adInterstitial.click_count)
        .Append("PLAYER_TOTAL_INTERSTITIAL_END_COUNT", history._adInterstitial.complete_count)
        .Append("PLAYER_TOTAL_INTERSTITIAL_SKIP_COUNT", history._adInterstitial.skip_count);
    AppendPayment(data, history);
  } else if (IsOneOf(name, {N::MULTI_AD_STARTED, N::MULTI_AD_ENDED, N::MULTI_AD_REWARDED})) {
    data.Append("PLAYER_TOTAL_MULTI_AD_START_COUNT", history._adContinuous.start_count)
        .Append("PLAYER_TOTAL_MULTI_AD_END_COUNT", history._adContinuous.complete_count)
        .Append("PLAYER_TOTAL_MULTI_AD_REWARDED_COUNT", history._adContinuous.rewarded_count)
        .Append("PLAYER_TOTAL_MULTI_AD_SKIP_COUNT", history._adContinuous.skip_count);
    AppendPayment(data, history);
  }

  // The value the social service sums for an ad event is the history's count, whatever the caller gave.
  struct Sum {
    std::string_view name;
    int32_t count;
  };
  const Sum sums[] = {
      {N::BANNER_AD_CLICK, history._adBanner.click_count},
      {N::REWARD_AD_STARTED, history._adReward.start_count},
      {N::REWARD_AD_ENDED, history._adReward.complete_count},
      {N::REWARD_AD_REWARDED, history._adReward.rewarded_count},
      {N::REWARD_AD_CLICK, history._adReward.rewarded_count},
      {N::INTERSTITIAL_STARTED, history._adInterstitial.start_count},
      {N::INTERSTITIAL_CLICK, history._adInterstitial.click_count},
      {N::INTERSTITIAL_ENDED, history._adInterstitial.complete_count},
      {N::INTERSTITIAL_SKIP, history._adInterstitial.skip_count},
      {N::MULTI_AD_STARTED, history._adContinuous.start_count},
      {N::MULTI_AD_ENDED, history._adContinuous.complete_count},
      {N::MULTI_AD_REWARDED, history._adContinuous.rewarded_count},
  };
  for (const Sum& s : sums) {
    // An event without a row keeps the caller's value. With 7 banner clicks in the history,
    // BANNER_AD_CLICK is summed as 7.0 even if the caller passed 1.
    if (s.name == name) data._valueToSume = static_cast<float>(s.count);
  }
  return data;
}

void AppEventManager::SendAttributionEvent(std::string_view eventName, const std::optional<Parameters>& parameter) {
  std::string name(eventName);
  // In the editor "znd_ad_banner_click" goes out as "znd_ad_banner_click_DEV", which keeps test
  // events apart from those of players. Calls made directly on the attribution service, such as
  // LogPurchase, don't pass through here and get no suffix.
  if (engine::Application::isEditor()) name += "_DEV";
  AttributionService().LogEvent(std::move(name), parameter.value_or(Parameters{}));
}

// ---- The studio analytics client

void AppEventManager::ZndReportProgress(int32_t step, ReportCallback callback) {
  // The Znd methods go straight to ZndEvent and test none of the hub's flags.
  Analytics::ZndEvent::ReportProgress(step, std::move(callback));
}

void AppEventManager::ZndReportAdImpression(Analytics::AdType type) { Analytics::ZndEvent::ReportAdImpression(type); }

void AppEventManager::ZndReportIAPPurchase(std::string orderId, std::string productId, std::string currencyCode,
                                           std::string currencyPrice, std::string receipt) {
  Analytics::ZndEvent::ReportInAppPurchase(std::move(orderId), std::move(productId), std::move(currencyCode),
                                           std::move(currencyPrice), std::move(receipt));
}

}  // namespace Zandrel
