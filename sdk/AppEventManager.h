#pragma once
// The studio SDK's analytics event hub: starts the four analytics channels at launch and fans every event
// out. A named event goes to the attribution service at once and, once the social service has
// initialised, to its app-event log at the end of the frame; a few records go to the studio's own
// analytics client (ZndEvent); the mobile analytics service gets its login event and the user id.
//
// Before an event leaves, the essential attributes are appended (player id, app version and, by event
// name, the payment and ad counters of UserHistoryData), and the value to sum of ad events is taken
// from that history. The two app keys are the settings "sdk.AppEventManager.ZANDREL_AOS_KEY" and
// "...ZANDREL_IOS_KEY", kept out of the log.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/services/Attribution.h"
#include "engine/services/Social.h"
#include "engine/time/DateTime.h"
#include "framework/ComponentSingleton.h"
#include "sdk/ADType.h"
#include "sdk/AppEventData.h"
#include "sdk/InterstitialApplyType.h"
#include "sdk/InterstitialType.h"
#include "sdk/ZndEvent.h"

namespace Zandrel {

class AppEventManager : public ComponentSingleton<AppEventManager> {
 public:
  using Parameters = engine::services::Attribution::Parameters;
  using InitCallback = std::function<void(bool)>;
  using ReportCallback = std::function<void(bool success, const std::string& result)>;

  // What the attribution purchase report reads of the store's product.
  struct PurchasedProduct {
    std::string id;
    std::string isoCurrencyCode;
    std::string localizedPriceText;  // the store's decimal price, as text
    std::string localizedDescription;
  };

  void Awake() override;

  // Starts the studio analytics client, the attribution, social and mobile analytics services, in that
  // order; callback runs once, with the social service's start-up result.
  void Init(InitCallback callback);
  // The social service has initialised: events also go to its app-event log.
  bool IsInitialized() const { return _isInitialized; }

  // Appends the essential attributes and sends the event; attributes whose value text is empty are
  // left out. The flag is not read.
  void SendAppEvent(AppEventData data, bool flag = false);
  // The same for an event of int attributes, in that order.
  void SendAppEvent(std::string_view eventName, float valueToSum,
                    const std::vector<std::pair<std::string, int32_t>>& attributes);
  AppEventData& AppendEssentialAttibute(AppEventData& data);
  // A named event to the attribution service; none or empty parameters send the bare name.
  void SendAttributionEvent(std::string_view eventName, const std::optional<Parameters>& parameter = std::nullopt);

  void ZndReportProgress(int32_t step, ReportCallback callback = nullptr);
  void ZndReportAdImpression(Analytics::AdType type);
  void ZndReportIAPPurchase(std::string orderId, std::string productId, std::string currencyCode,
                            std::string currencyPrice, std::string receipt);

  // Ready-made attribution events. A null product sends nothing.
  void AttrEventPurchase(const PurchasedProduct* product);
  void AttrEventAdImpression(ADType type);
  // count: the smallest int leaves "znd_reward" out; an empty name or unit id leaves its key out.
  void AttrEventAdRvPrompt(std::string_view reason, std::string_view rewardItem, int32_t rewardCount,
                           std::string_view adUnitId);
  void AttrEventAdRvRequest(std::string_view reason, std::string_view rewardItem, int32_t rewardCount,
                            std::string_view adUnitId);
  void AttrEventAdRvInitiated(std::string_view reason, std::string_view rewardItem, int32_t rewardCount,
                              std::string_view adUnitId);
  void AttrEventAdRvCompleted(std::string_view reason, std::string_view rewardItem, int32_t rewardCount,
                              std::string_view adUnitId);
  void AttrEventInterstitialRequest(std::string_view reason);
  void AttrEventInterstitialImpression(std::string_view reason);
  void AttrEventInterstitialClick(std::string_view reason);
  void AttrEventInterstitialExit(std::string_view reason, bool watchedToEnd);
  void AttrEventBannerImpression();
  void AttrEventBannerClick(std::string_view reason);
  // The attribution service's sign-in event, no parameters.
  void AttrEventIDPLogin();
  // The day-0, 1 or 2 retention event of that registration (Unix seconds), once per day and device
  // (plain preference "retention_<uid>_<seconds>_d<day>"); nothing after 72 hours.
  void AttrEventRetetion(int32_t uid, int32_t registUnixTime);
  // Builds its parameters and sends nothing.
  void AttrCrossPromotion(std::string_view appId);
  // The mobile analytics "purchase" event, once its dependencies were found.
  void MobileAnalyticsPurchaseEvent(float price, std::string_view orderId, std::string_view productId);

  // Seconds since the name was last handed to the social service; the first call records now, 0.
  double GetSendInterval(std::string_view eventName);
  void InitSendTime(std::string_view eventName);
  static bool IsAdvertisementAppEvent(std::string_view eventName);
  static std::string ToStringInterstitialApplyType(InterstitialApplyType type);
  static std::string ToStringInterstitialType(InterstitialType type);

  // The studio analytics app keys; empty when the settings hold none.
  const std::string& ZANDREL_AOS_KEY() const { return _aosKey; }
  const std::string& ZANDREL_IOS_KEY() const { return _iosKey; }
  bool mobileAnalyticsInit() const { return _mobileAnalyticsInit; }

 private:
  void InitSocialEvents();
  void SocialEventsInitCallback(bool initialised);
  void InitMobileAnalytics();
  void RunInitCallback(bool result);
  void SendAdRv(std::string_view eventName, std::string_view reason, std::string_view rewardItem, int32_t rewardCount,
                std::string_view adUnitId);
  engine::Routine SocialEventSend(std::string eventName, float valueToSum,
                                  engine::services::Social::Parameters parameters);

  InitCallback _initCallback;
  std::string _iosKey;
  std::string _aosKey;
  std::map<std::string, engine::DateTime, std::less<>> _lastSendTimes;
  bool _mobileAnalyticsInit = false;
  bool _isInitialized = false;
};

}  // namespace Zandrel
