// The analytics hub over the scripted outside services: the start-up in its four steps, the essential
// attributes and both maps of an event, the social copies at the end of the frame, the ready-made
// attribution events, retention and the label tables.
#include "sdk/AppEventManager.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/FakeHttpBackend.h"
#include "engine/services/Attribution.h"
#include "engine/services/MobileAnalytics.h"
#include "engine/services/Services.h"
#include "engine/services/Social.h"
#include "engine/time/Clock.h"
#include "sdk/AppEventName.h"
#include "sdk/UserHistoryData.h"
#include "sdk/ZndEvent.h"
#include "testing/GameTest.h"

namespace {

using engine::services::ScriptedAttribution;
using engine::services::ScriptedMobileAnalytics;
using engine::services::ScriptedSocial;
using engine::services::Services;
using engine::services::Social;
using Zandrel::AppEventData;
using Zandrel::AppEventManager;
using Zandrel::AppEventName;
using Zandrel::UserHistoryData;

// The same literal goes into the settings and is then looked for in the token, the request body
// and the log, so it has to be a text that no ordinary log line would contain by chance.
constexpr const char* kAppKey = "5f1be3e44040a728d4b34deefcfe739e";
constexpr const char* kDevKey = "attr-dev-7c41";
constexpr const char* kHost = "https://analytics.test";

// Fixture that fills the settings in the lambda handed to GameTest, so the keys, host, version and
// device id are in place before a test first asks for the hub. The scripted services are fetched
// again on each call rather than kept, because a test may replace one of them.
class AppEventManagerTest : public kelvaris::testing::GameTest {
 protected:
  // TEST_F builds a fixture without arguments, so plain tests get both defaults. Another
  // combination needs a derived fixture whose own constructor takes no arguments, as the failing
  // one below does.
  explicit AppEventManagerTest(bool socialInit = true, bool mobileAvailable = true)
      : GameTest({.settings = [=](engine::Settings& s) {
          s.Set("device.id", "dev-1");
          s.Set("sdk.AppEventManager.ZANDREL_AOS_KEY", kAppKey);
          s.Set("sdk.GameClientInfo._attributionDevKey", kDevKey);
          s.Set("sdk.GameClientInfo._versionCode", 17);
          s.Set("sdk.ZndEvent.host", kHost);
          s.Set("services.social.init", socialInit);
          s.Set("services.mobile_analytics.available", mobileAvailable);
        }}) {
    // The history is held by a static instance that outlives a test. It is set to null here and
    // again in the destructor, so that counts added by one test don't reach the next.
    UserHistoryData::SetInstance(nullptr);
  }
  ~AppEventManagerTest() override { UserHistoryData::SetInstance(nullptr); }

  AppEventManager& hub() { return AppEventManager::Instance(); }
  ScriptedAttribution& attribution() { return *ScriptedAttribution::Current(); }
  ScriptedSocial& social() { return *ScriptedSocial::Current(); }
  // Init, its callback's results collected.
  std::vector<bool> Init() {
    // The callback shares ownership of the vector, so an answer that comes after this method has
    // returned still writes to live memory. The caller gets a copy of what had arrived by then; a
    // later answer doesn't show in it.
    auto results = std::make_shared<std::vector<bool>>();
    hub().Init([results](bool ok) { results->push_back(ok); });
    return *results;
  }
  // Needs at least one event sent, since back() on an empty container is undefined. The reference
  // points into the container the service adds to, so copy the event if another will be sent
  // before it is read.
  const ScriptedAttribution::Event& LastEvent() { return attribution().events.back(); }
};

// Follows one successful start-up across frames: what is done inside Init itself, what arrives a
// frame later, what a second Init repeats, and what finally goes out over HTTP.
TEST_F(AppEventManagerTest, InitStartsTheFourChannelsAndCallsBackOnce) {
  EXPECT_EQ(Init(), std::vector<bool>{true});
  EXPECT_TRUE(hub().IsInitialized());
  EXPECT_EQ(attribution().customerUserId, "dev-1");
  EXPECT_EQ(attribution().inits, std::vector<std::string>{kDevKey});
  EXPECT_EQ(social().initCalls, 1);
  EXPECT_EQ(social().activations, 1);
  ASSERT_TRUE(Zandrel::Analytics::ZndEvent::Instance);
  EXPECT_EQ(Zandrel::Analytics::ZndEvent::token, kAppKey);

  // The mobile analytics check answers later.
  ScriptedMobileAnalytics& mobile = *ScriptedMobileAnalytics::Current();
  // The check is asked for during Init, but its answer takes effect only in the next frame. The
  // flag is therefore read on both sides of Frames(1), and the purchase event is sent only after
  // it has turned true.
  EXPECT_EQ(mobile.checks, 1);
  EXPECT_FALSE(hub().mobileAnalyticsInit());
  Frames(1);
  EXPECT_TRUE(hub().mobileAnalyticsInit());
  EXPECT_EQ(mobile.logins, 1);
  EXPECT_EQ(mobile.userId, "dev-1");
  hub().MobileAnalyticsPurchaseEvent(1.99f, "o-1", "kelvaris_jewel_1_100");
  ASSERT_EQ(mobile.events.size(), 1u);
  EXPECT_EQ(mobile.events[0].name, "purchase");
  // std::get throws if the parameter holds another type, so this also checks that the price is
  // sent as a float and not as text.
  EXPECT_EQ(std::get<float>(mobile.events[0].parameters[0].second), 1.99f);

  // Once initialised, a second Init activates the app again and answers at once.
  EXPECT_EQ(Init(), std::vector<bool>{true});
  EXPECT_EQ(social().initCalls, 1);
  EXPECT_EQ(social().activations, 2);

  // The engagement record went out with the key, which never reaches the log.
  Settle();
  // Read only after Settle, when the record has been sent. The emptiness check must be an ASSERT
  // because the next lines index the first request.
  const auto& requests = fixture.fake().requests();
  ASSERT_FALSE(requests.empty());
  EXPECT_EQ(requests[0].url, std::string(kHost) + "/index.php");
  // The search text has no blank after the colon, so it matches compact JSON only.
  EXPECT_NE(requests[0].body.find(std::string("\"token\":\"") + kAppKey + "\""), std::string::npos);
  for (const auto& e : log.entries()) EXPECT_EQ(e.text.find(kAppKey), std::string::npos) << e.text;
}

// Makes the social start-up fail and the mobile analytics check answer unavailable, both in one
// fixture.
class AppEventManagerFailingTest : public AppEventManagerTest {
 protected:
  AppEventManagerFailingTest() : AppEventManagerTest(false, false) {}
};

TEST_F(AppEventManagerFailingTest, AFailedSocialStartUpCallsBackFalseOnceAndLeavesAttributionOnly) {
  EXPECT_EQ(Init(), std::vector<bool>{false});
  EXPECT_FALSE(hub().IsInitialized());
  EXPECT_EQ(log.Count("social SDK failed"), 1);
  hub().SendAppEvent(AppEventData("GAME_STARTED"));
  // Social copies leave at the end of a frame and the mobile check answers a frame later. Without
  // these frames the empty lists below would prove nothing.
  Frames(2);
  EXPECT_EQ(LastEvent().name, "GAME_STARTED");
  EXPECT_TRUE(social().events.empty());
  EXPECT_FALSE(hub().mobileAnalyticsInit());
  EXPECT_TRUE(log.Contains("mobile analytics dependencies: UnavailableOther"));
  // With the flag still false the call must be harmless and send nothing.
  hub().MobileAnalyticsPurchaseEvent(1.0f, "o", "p");
  EXPECT_TRUE(ScriptedMobileAnalytics::Current()->events.empty());
}

// Two callers ask while the social start-up is still pending. Both must wait for the one result,
// and each must hear it exactly once.
TEST_F(AppEventManagerTest, EveryInitOfAHeldStartUpIsAnsweredOnce) {
  auto held = std::make_shared<ScriptedSocial>(false);
  held->holdInit = true;
  // The replacement has to be registered before the first Init, which is when the hub turns to the
  // social service.
  Services::Current().Use<Social>(held);
  int first = 0;
  int second = 0;
  // Success adds 10 and failure adds 1, so the sum tells both result and count: 1 is a single
  // false, 2 would be false twice, 10 a single true and 11 one of each.
  hub().Init([&first](bool ok) { first += ok ? 10 : 1; });
  hub().Init([&second](bool ok) { second += ok ? 10 : 1; });
  EXPECT_EQ(first + second, 0);
  EXPECT_TRUE(held->CompleteInit());
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
  // Nothing is pending any more, so completing again reports false.
  EXPECT_FALSE(held->CompleteInit());
}

// Sends events of different kinds and compares the two forms they take: a map of texts for
// attribution at once, and an ordered list of typed values for social at the end of the frame.
TEST_F(AppEventManagerTest, EssentialAttributesFillBothMapsAndTheHistoryDecidesTheSum) {
  UserHistoryData& history = UserHistoryData::Instance();
  history.AddRewardedAdStartCount();
  history.AddRewardedAdStartCount();
  history.AddRewardedAdCompleteCount();
  history.AddRewardedAdRewardedCount();
  history._payCount = 3;
  history._payPrice = 9.5f;
  // The age is 216000 seconds. The half day keeps it well away from a day boundary, so the small
  // time that frames add can't change the 2.
  history.SetCreatedTime(fixture.kNow - 2 * 86400 - 43200);  // 2.5 days: 2

  Init();
  log.Clear();
  // The caller's text time stays; an empty attribute goes nowhere.
  hub().SendAppEvent(AppEventData("REWARD_AD_CLICK", 99.0f)
                         .Append("CURRENT_TIME_UTC", "2025/01/01 00:00:00")
                         .Append("PLACEMENT", "")
                         .Append("ZONE", 4));
  // A copy, because further events are sent later in this test.
  const ScriptedAttribution::Event sent = LastEvent();
  EXPECT_EQ(sent.name, "REWARD_AD_CLICK");
  // Attribution gets every value as text: the int 4 becomes "4" and 9.5f becomes "9.5". PLACEMENT
  // is absent because its value was empty. Comparing the whole map also catches an attribute too
  // many.
  const AppEventManager::Parameters expected{
      {"CURRENT_TIME_UTC", "2025/01/01 00:00:00"},
      {"ZONE", "4"},
      {"PLAYER_DEVICE_ID", "dev-1"},
      {"APP_VERSION", "17"},
      {"PLAYER_TOTAL_REWARD_AD_START_COUNT", "2"},
      {"PLAYER_TOTAL_REWARD_AD_END_COUNT", "1"},
      {"PLAYER_TOTAL_REWARD_AD_REWARDED_COUNT", "1"},
      {"PLAYER_TOTAL_SPENT_IN_USD", "9.5"},
      {"PLAYER_TOTAL_PURCHASE_COUNT", "3"},
      {"PLAYER_SINCE_REGISTERED", "2"},
  };
  EXPECT_EQ(sent.parameters, expected);

  EXPECT_TRUE(social().events.empty());  // at the end of the frame
  Frames(1);
  ASSERT_EQ(social().events.size(), 1u);
  const ScriptedSocial::Event& copy = social().events[0];
  EXPECT_EQ(copy.valueToSum, 1.0f);  // the rewarded count, whatever was passed
  // The list keeps its order, with the caller's own attributes first. Index 1 is therefore ZONE,
  // still an int, and index 7 is the amount spent, still a float.
  ASSERT_EQ(copy.parameters.size(), expected.size());
  EXPECT_EQ(copy.parameters[0].first, "CURRENT_TIME_UTC");
  EXPECT_EQ(std::get<int32_t>(copy.parameters[1].second), 4);
  EXPECT_EQ(std::get<float>(copy.parameters[7].second), 9.5f);

  // Another event keeps its own value; its table adds the ad-free flag (no ad-free purchase yet).
  hub().SendAppEvent(AppEventData("GAME_STARTED", 5.0f));
  EXPECT_EQ(LastEvent().parameters.at("ADFREE"), "NO");
  EXPECT_FALSE(LastEvent().parameters.contains("PLAYER_TOTAL_REWARD_AD_START_COUNT"));
  hub().SendAppEvent(AppEventData("SET_WAVE").Append("WAVE", 3));
  EXPECT_EQ(LastEvent().parameters.size(), 3u);  // player id, version, its own
  Frames(1);
  // One copy from the earlier frame plus the two events just sent, which share this frame and keep
  // their send order at indexes 1 and 2.
  ASSERT_EQ(social().events.size(), 3u);
  EXPECT_EQ(social().events[1].valueToSum, 5.0f);
  EXPECT_EQ(social().events[2].name, "SET_WAVE");

  // The int-attribute form builds the same event.
  hub().SendAppEvent("AGE_GATE_STARTED", 2.0f, {{"AGE_GATE_COUNT", 2}, {"AGE_GATE_RETRY", 1}});
  EXPECT_EQ(LastEvent().parameters.at("AGE_GATE_COUNT"), "2");
  // Four are the device id, the version and the two attributes passed in.
  EXPECT_EQ(LastEvent().parameters.size(), 4u);
  Frames(1);
  ASSERT_EQ(social().events.size(), 4u);
  EXPECT_EQ(social().events[3].valueToSum, 2.0f);
  EXPECT_EQ(social().events[3].parameters[1].first, "AGE_GATE_RETRY");
}

// Events sent before the social start-up are not kept for it. HERO_DIE never appears among the
// social events, even after Init has succeeded.
TEST_F(AppEventManagerTest, BeforeTheSocialStartUpEventsGoToAttributionOnlyWithNoSendTime) {
  hub().SendAppEvent(AppEventData("HERO_DIE"));
  Frames(2);
  EXPECT_EQ(LastEvent().name, "HERO_DIE");
  EXPECT_TRUE(social().events.empty());
  clocks.Advance(engine::TimeSpan::FromSeconds(10));
  // The ten seconds since HERO_DIE was sent don't count, as no time was recorded for it. The
  // question itself starts the clock, which is why the same name answers 10 after the next ten
  // seconds.
  EXPECT_EQ(hub().GetSendInterval("HERO_DIE"), 0.0);  // none recorded: this call records now

  Init();
  hub().SendAppEvent(AppEventData("PVP_START"));
  hub().SendAppEvent(AppEventData("PVP_END"));
  clocks.Advance(engine::TimeSpan::FromSeconds(10));
  EXPECT_EQ(hub().GetSendInterval("PVP_START"), 10.0);
  EXPECT_EQ(hub().GetSendInterval("HERO_DIE"), 10.0);
  Frames(1);
  ASSERT_EQ(social().events.size(), 2u);  // in send order
  EXPECT_EQ(social().events[0].name, "PVP_START");
  EXPECT_EQ(social().events[1].name, "PVP_END");
}

// Init is never called here, so these events have to reach attribution without the start-up.
TEST_F(AppEventManagerTest, ReadyMadeAttributionEvents) {
  // Marks a reward amount that was not given. Zero can't serve for that, because 0 and negative
  // amounts are sent: the cases below expect "0" and "-5".
  constexpr int32_t kNone = std::numeric_limits<int32_t>::min();
  using P = AppEventManager::Parameters;
  struct Case {
    const char* name;
    std::function<void(AppEventManager&)> send;
    const char* event;
    P parameters;
  };
  const Case cases[] = {
      {"rewarded request, nothing optional", [](AppEventManager& h) { h.AttrEventAdRvRequest("SHOP", "", kNone, ""); },
       "znd_ad_rv_requested", P{{"znd_scene", "SHOP"}}},
      {"rewarded prompt, everything",
       [](AppEventManager& h) { h.AttrEventAdRvPrompt("ADD_COIN", "gold", 0, "unit-1"); }, "znd_ad_rv_prompt",
       P{{"znd_scene", "ADD_COIN"}, {"znd_reward", "0"}, {"znd_reward_type", "gold"}, {"znd_placement_id", "unit-1"}}},
      {"rewarded completed", [](AppEventManager& h) { h.AttrEventAdRvCompleted("S", "", -5, ""); },
       "znd_ad_rv_completed", P{{"znd_scene", "S"}, {"znd_reward", "-5"}}},
      {"interstitial exit", [](AppEventManager& h) { h.AttrEventInterstitialExit("LOBBY", true); },
       "znd_ad_interstitial_exit", P{{"znd_scene", "LOBBY"}, {"znd_ad_completed", "1"}}},
      {"banner impression", [](AppEventManager& h) { h.AttrEventBannerImpression(); }, "znd_ad_banner_impression", P{}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.send(hub());
    EXPECT_EQ(LastEvent().name, c.event);
    EXPECT_EQ(LastEvent().parameters, c.parameters);
  }

  // The count is taken before the purchase, impression, login and cross-promotion calls. It must
  // be the same at the end, since none of them may add a named event.
  const size_t named = attribution().events.size();
  // A null product is ignored, so the two calls leave one purchase.
  hub().AttrEventPurchase(nullptr);
  AppEventManager::PurchasedProduct product{"kelvaris_jewel_1_100", "KRW", "1200.50", "A bag of jewels"};
  hub().AttrEventPurchase(&product);
  ASSERT_EQ(attribution().purchases.size(), 1u);
  // The price text passes through unchanged, keeping its last zero. The quantity is not part of
  // the product and is always expected as "1" here.
  EXPECT_EQ(attribution().purchases[0].parameters, (P{{"currency", "KRW"},
                                                      {"revenue", "1200.50"},
                                                      {"quantity", "1"},
                                                      {"content_id", "kelvaris_jewel_1_100"},
                                                      {"description", "A bag of jewels"}}));
  EXPECT_FALSE(attribution().purchases[0].restore);
  hub().AttrEventAdImpression(Zandrel::ADType::Interstitial);
  hub().AttrEventAdImpression(Zandrel::ADType::Unknown);
  EXPECT_EQ(attribution().adImpressions, (std::vector<std::string>{"Interstitial", "etc."}));
  hub().AttrEventIDPLogin();
  EXPECT_EQ(attribution().logins, 1);
  hub().AttrCrossPromotion("com.example.other");
  EXPECT_EQ(attribution().events.size(), named);
}

// The day is the number of whole 24-hour periods since registration: 23 hours give day 0, 47 give
// 1, 71 give 2. At 73 hours it would be day 3, which is not sent.
TEST_F(AppEventManagerTest, RetentionIsSentOncePerDayUpToThreeDays) {
  const int64_t now = fixture.kNow;
  struct Case {
    int hours;
    std::vector<int32_t> days;  // every retention event sent so far
  };
  const Case cases[] = {{23, {0}}, {47, {0, 1}}, {71, {0, 1, 2}}, {73, {0, 1, 2}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.hours);
    // Each case moves the registration time, and with it the stored key. Only the second call
    // within a case, with the same time, tests that a day is not sent twice.
    const int32_t regist = static_cast<int32_t>(now - c.hours * 3600);
    hub().AttrEventRetetion(1001, regist);
    hub().AttrEventRetetion(1001, regist);
    EXPECT_EQ(attribution().retentionDays, c.days);
  }
  // The key joins the id, the registration time and the day, so the 47-hour case must have left a
  // mark ending in _d1.
  EXPECT_TRUE(plain->HasKey("retention_1001_" + std::to_string(now - 47 * 3600) + "_d1"));
}

// The functions under test are static and need no engine, so this is a plain TEST without the
// fixture.
TEST(AppEventManagerTables, LabelsAndAdEvents) {
  using Zandrel::InterstitialApplyType;
  using Zandrel::InterstitialType;
  EXPECT_EQ(AppEventManager::ToStringInterstitialType(static_cast<InterstitialType>(6)), "Called menualy");
  EXPECT_EQ(AppEventManager::ToStringInterstitialType(InterstitialType::ReactiveApp), "5. Sleep nSeconds");
  EXPECT_EQ(AppEventManager::ToStringInterstitialApplyType(InterstitialApplyType::AfterLaunchFewTimes),
            "2. Launch App nTimes and more");
  EXPECT_EQ(AppEventManager::ToStringInterstitialApplyType(static_cast<InterstitialApplyType>(4)), "Called menualy");
  // Sharing the MULTI_AD_ prefix is not enough to count as an ad event, and a lower-case name is
  // refused.
  EXPECT_TRUE(AppEventManager::IsAdvertisementAppEvent(AppEventName::MULTI_AD_REWARDED));
  EXPECT_FALSE(AppEventManager::IsAdvertisementAppEvent(AppEventName::MULTI_AD_CLICK));
  EXPECT_FALSE(AppEventManager::IsAdvertisementAppEvent("reward_ad_click"));
}

}  // namespace
