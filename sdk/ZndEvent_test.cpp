// The studio analytics client against the development server's analytics service: the five records
// with their keys in order, a start without an app key, and what the poster reports for each outcome.
#include "sdk/ZndEvent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "engine/net/Reachability.h"
#include "sdk/ZndNetwork.h"
#include "testing/GameTest.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/StudioAnalytics.h"

namespace {

using kelvaris::devserver::StudioAnalytics;
using Zandrel::Analytics::AdType;
using Zandrel::Analytics::ZndEvent;

constexpr const char* kKey = "0f1e2d3c4b5a69788796a5b4c3d2e1f0";

// Runs the tests on the development server backend with the device id fixed at dev-9, so whole
// request bodies can be compared as text. Two views of the traffic are used: the raw bodies the
// server received and the events its analytics service recorded from them.
class ZndEventTest : public kelvaris::testing::GameTest {
 protected:
  // The host setting is written in the body and not in the settings callback, because the server's
  // address is read through the reference bound just above, once the base has stood the server up.
  ZndEventTest()
      : GameTest({.backend = Backend::DevServer, .settings = [](engine::Settings& s) { s.Set("device.id", "dev-9"); }}),
        server(fixture.server()) {
    engine::Settings::Current().Set(ZndEvent::kHostSetting, server.AnalyticsHost());
  }

  // The bodies the service received, sorted: posts run side by side and finish in any order.
  std::vector<std::string> Bodies() const {
    std::vector<std::string> bodies;
    for (const auto& r : server.requests()) {
      // The server's request list is not limited to analytics, so the path picks out the posts
      // this suite is about.
      if (r.path == StudioAnalytics::kPath) bodies.push_back(r.body);
    }
    std::sort(bodies.begin(), bodies.end());
    return bodies;
  }
  // The recorded report of that event name.
  std::optional<kelvaris::devserver::AnalyticsEvent> Event(std::string_view name) const {
    // Returns a copy of the first match, so after two starts "user_engagement" still gives the
    // earlier one.
    for (const auto& e : server.AnalyticsEvents()) {
      if (e.event_name == name) return e;
    }
    return std::nullopt;
  }
  // The count is a lower bound: the wait ends at n or more, and a test that needs an exact number
  // checks the size afterwards.
  void WaitForReports(size_t n) {
    Pump([&] { return server.AnalyticsEvents().size() >= n; });
    Settle();
  }

  kelvaris::devserver::DevServer& server;
};

TEST_F(ZndEventTest, EveryRecordPostsItsKeysInOrder) {
  // Starting the client posts "user_engagement" by itself, so this call and the four below make
  // the five reports waited for.
  ZndEvent::Initialize(kKey, "");
  ZndEvent::ReportProgress(3);
  ZndEvent::ReportAdImpression(AdType::interstitial);
  ZndEvent::ReportInAppPurchase("GPA.1-2", "kelvaris_jewel_1_100", "KRW", "1200.50", "receipt-7");
  ZndEvent::LogAction("open_shop", "tab=2");
  WaitForReports(5);

  // The part shared by the five bodies. An empty user id is still written as an empty string, and
  // the key order is fixed because the comparison is on text, not on parsed JSON.
  const std::string head = std::string(R"({"token":")") + kKey + R"(","device_id":"dev-9","custom_user_id":"",)";
  // The parameters take two shapes: an object for progress, ad impression and purchase, and a
  // plain JSON string for the engagement and for LogAction, whose "tab=2" is passed on as it is.
  std::vector<std::string> expected = {
      head + R"("event_name":"user_engagement","event_params":""})",
      head + R"("event_name":"progress","event_params":{"step":3}})",
      head + R"("event_name":"ad_impression","event_params":{"type":"interstitial"}})",
      head + R"("event_name":"inapp_purchase","event_params":{"order_id":"GPA.1-2","product_id":)"
             R"("kelvaris_jewel_1_100","currency_code":"KRW","currency_price":"1200.50","receipt":"receipt-7"}})",
      head + R"("event_name":"open_shop","event_params":"tab=2"})",
  };
  // Sorted the same way as Bodies, so the comparison does not depend on the order of arrival.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(Bodies(), expected);
  ASSERT_EQ(server.AnalyticsEvents().size(), 5u);
  EXPECT_EQ(Event("progress")->token, kKey);
  EXPECT_EQ(Event("progress")->params, R"({"step":3})");
  // The recorded parameters are raw JSON, so an empty string shows up as two quote characters and
  // not as no text.
  EXPECT_EQ(Event("user_engagement")->params, R"("")");

  // One client object, kept across scene loads; a second start replaces the key and reports again.
  engine::SceneObject* holder = ZndEvent::Instance->gameObject();
  EXPECT_TRUE(holder->IsPersistent());
  ZndEvent::Initialize("another", "u-1");
  EXPECT_EQ(ZndEvent::Instance->gameObject(), holder);
  // Five reports are already in, so the sixth is the second start's engagement and stands last in
  // the list.
  WaitForReports(6);
  EXPECT_EQ(server.AnalyticsEvents().back().custom_user_id, "u-1");
  EXPECT_EQ(server.AnalyticsEvents().back().token, "another");
  // Bodies hold the device id and receipts: never logged.
  EXPECT_FALSE(log.Contains("receipt-7"));
}

TEST_F(ZndEventTest, WithoutAnAppKeyOnlyTheEngagementIsPosted) {
  ZndEvent::ReportProgress(0);  // before any start
  EXPECT_EQ(log.Count(ZndEvent::kNotInitialized), 1);

  ZndEvent::Initialize(std::nullopt, "");
  bool called = false;
  // The flag proves that a report refused for want of a key drops its callback too; it is read
  // only after the engagement has arrived.
  ZndEvent::ReportProgress(1, [&called](bool, const std::string&) { called = true; });
  ZndEvent::ReportAdImpression(AdType::rewarded);
  // The count runs over the whole test: one from the call before the start, then one each for the
  // progress and the ad impression.
  EXPECT_EQ(log.Count(ZndEvent::kNotInitialized), 3);
  WaitForReports(1);
  ASSERT_EQ(Bodies().size(), 1u);
  // Searching backwards from position 0 can only match at the start, so a result of 0 means the
  // body begins with this text. The missing key is sent as a JSON null.
  EXPECT_EQ(Bodies()[0].rfind(R"({"token":null,"device_id":"dev-9",)", 0), 0u) << Bodies()[0];
  EXPECT_FALSE(server.AnalyticsEvents()[0].token.has_value());
  EXPECT_FALSE(called);
}

TEST_F(ZndEventTest, ThePosterReportsEachOutcome) {
  ZndEvent::Initialize(kKey, "");
  // The engagement post is let through before a fault is set up, so it cannot meet a failure meant
  // for a progress report.
  WaitForReports(1);
  struct Case {
    const char* name;
    std::function<void()> fault;
    bool ok;
    std::string result;  // "" for the success body, checked apart
  };
  // The unreachable network comes last because it stays in force until it is switched back after
  // the loop.
  const Case cases[] = {
      {"success", nullptr, true, ""},
      {"an HTTP failure", [this] { server.FailWithStatus(StudioAnalytics::kPath, 503, "busy", 1); }, false, "503"},
      {"no answer", [this] { server.DropConnection(StudioAnalytics::kPath, 1); }, false, "0"},
      {"no network", [] { engine::net::Reachability::Current().SetReachable(false); }, false,
       "NetworkReachability is not reachable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The success case has a null function, which must not be called.
    if (c.fault) c.fault();
    std::optional<std::pair<bool, std::string>> outcome;
    ZndEvent::ReportProgress(7, [&outcome](bool ok, const std::string& result) { outcome.emplace(ok, result); });
    Pump([&outcome] { return outcome.has_value(); });
    // Stops the test here if no outcome came, since the checks below read the optional's value.
    ASSERT_TRUE(outcome);
    EXPECT_EQ(outcome->first, c.ok);
    if (c.ok) {
      EXPECT_EQ(outcome->second, R"({"result":"ok"})");
    } else {
      EXPECT_EQ(outcome->second, c.result);
    }
  }
  engine::net::Reachability::Current().SetReachable(true);
}

}  // namespace
