// The development server's studio analytics service: reports recorded in order, and every body that is
// not a report refused without a record.
#include "tools/devserver/StudioAnalytics.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <string>

#include "tools/devserver/DevServer.h"

namespace {

using kelvaris::devserver::DevServer;
using kelvaris::devserver::StudioAnalytics;

constexpr const char* kReport =
    R"({"token":"k1","device_id":"d1","custom_user_id":"","event_name":"progress","event_params":{"step":1}})";

class StudioAnalyticsTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running against a server that did not start.
  void SetUp() override { ASSERT_TRUE(server.running()) << server.error(); }
  int Post(const std::string& body) {
    auto r = client.Post(StudioAnalytics::kPath, body, "application/json");
    // No response at all gives 0, which fails the status comparison instead of dereferencing an
    // empty result.
    return r ? r->status : 0;
  }

  // Declared before client, whose initializer asks the server for its port.
  DevServer server;
  httplib::Client client{"127.0.0.1", server.port()};
};

TEST_F(StudioAnalyticsTest, ReportsAreRecordedAndOnlyReportsAreTaken) {
  server.SetNow(1735689600);
  EXPECT_EQ(Post(kReport), 200);
  EXPECT_EQ(Post(R"({"token":null,"device_id":"d2","custom_user_id":"u","event_name":"user_engagement",)"
                 R"("event_params":""})"),
            200);
  struct Case {
    const char* name;
    std::string body;
  };
  const Case refused[] = {
      {"not JSON", "token=k1"},
      {"not an object", "[]"},
      {"keys out of order",
       R"({"device_id":"d1","token":"k1","custom_user_id":"","event_name":"progress","event_params":""})"},
      {"a key missing", R"({"token":"k1","device_id":"d1","custom_user_id":"","event_name":"progress"})"},
      {"a key too many",
       R"({"token":"k1","device_id":"d1","custom_user_id":"","event_name":"e","event_params":"","x":1})"},
      {"a number for a text", R"({"token":"k1","device_id":7,"custom_user_id":"","event_name":"e","event_params":""})"},
      {"a list for the params",
       R"({"token":"k1","device_id":"d","custom_user_id":"","event_name":"e","event_params":[1]})"},
  };
  // No app key is set yet, so these refusals come from the shape of the body and not from its
  // token.
  for (const Case& c : refused) EXPECT_EQ(Post(c.body), 400) << c.name;
  EXPECT_EQ(client.Get(StudioAnalytics::kPath)->status, 405);

  server.SetAnalyticsAppKey("k2");
  // kReport carries k1 while the server now expects k2.
  EXPECT_EQ(Post(kReport), 403);  // another app's key

  const auto events = server.AnalyticsEvents();
  // Only the two accepted reports are there: the seven bad bodies, the GET and the wrong key left
  // no record.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].time, 1735689600);
  EXPECT_EQ(events[0].token, "k1");
  EXPECT_EQ(events[0].device_id, "d1");
  EXPECT_EQ(events[0].event_name, "progress");
  EXPECT_EQ(events[0].params, R"({"step":1})");
  EXPECT_FALSE(events[1].token.has_value());
  EXPECT_EQ(events[1].custom_user_id, "u");
  // The empty text is stored in its JSON form, quotes included.
  EXPECT_EQ(events[1].params, R"("")");

  // The usual faults apply to the path.
  server.FailWithStatus(StudioAnalytics::kPath, 500, "", 1);
  // Without this the last post would still be refused for its token.
  server.SetAnalyticsAppKey(std::nullopt);
  // The fault was set for one request, so this post uses it up and the next one succeeds; the
  // failed one is not recorded, hence 2 + 1 = 3 events.
  EXPECT_EQ(Post(kReport), 500);
  EXPECT_EQ(Post(kReport), 200);
  EXPECT_EQ(server.AnalyticsEvents().size(), 3u);
}

}  // namespace
