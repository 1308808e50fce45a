// The legacy-server connector against the development server's legacy server: sign-in, the old save
// for the token's holder, the headers, and every failure reported to the callback.
#include "sdk/GameServerConnector.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "testing/GameTest.h"
#include "tools/devserver/DevServer.h"

namespace {

using kelvaris::devserver::Json;
using Zandrel::GameServerConnector;

constexpr const char* kLogin = "/kelvaris_legacy/auth/login";
constexpr const char* kUserData = "/kelvaris_legacy/data/getUserData";
constexpr const char* kLoginBody = R"({"p":"android","v":"1","d":"dev","auth_platform":"guest","auth_id":"old-1"})";

class GameServerConnectorTest : public kelvaris::testing::GameTest {
 protected:
  // The base is built before the members, so the fixture's server already exists when this
  // reference is bound to it.
  GameServerConnectorTest() : GameTest({.backend = Backend::DevServer}), server(fixture.server()) {}

  struct Outcome {
    bool called = false;
    bool ok = false;
    std::optional<std::string> text;
  };
  // Turns the connector's callback into a return value. The callback writes to a local by
  // reference, so Pump has to run until called is set; ok and text cannot serve as that signal,
  // because a failure may leave them false and null, just as they started.
  Outcome Post(std::string_view path, const std::string& body, bool useToken) {
    Outcome o;
    GameServerConnector::Instance().Post(path, body, useToken, [&o](bool ok, const std::optional<std::string>& text) {
      o = {true, ok, text};
    });
    Pump([&o] { return o.called; });
    return o;
  }
  // The header of the last request to that path.
  std::string LastHeader(std::string_view path, std::string_view name) const {
    std::string value;
    for (const auto& r : server.requests()) {
      // Each match overwrites the last, so the newest request wins. The result is also empty when
      // nothing was sent to that path, which is why the sign-in test checks Content-Type before it
      // expects no Authorization.
      if (r.path == path) value = r.Header(name);
    }
    return value;
  }

  kelvaris::devserver::DevServer& server;
};

TEST_F(GameServerConnectorTest, TheLegacyServerSignsInAndHandsTheOldSaveToItsTokensHolder) {
  // The account is not on the server yet, so this login answers isNew 1. The same body sent again
  // after AddLegacyAccount answers 0 with the account's uid.
  Outcome unknown = Post(GameServerConnector::kAuth, kLoginBody, false);
  ASSERT_TRUE(unknown.ok);
  EXPECT_EQ(Json::parse(*unknown.text)["data"]["isNew"], 1);
  EXPECT_EQ(LastHeader(kLogin, "Content-Type"), "application/json");
  EXPECT_EQ(LastHeader(kLogin, "Authorization"), "");  // not a token request

  // The platform and id must equal auth_platform and auth_id in kLoginBody, or the second login
  // would not find this account.
  const int uid = server.AddLegacyAccount("guest", "old-1", Json::parse(R"({"battleData":{"_sceondBestWave":300}})"));
  Outcome known = Post(GameServerConnector::kAuth, kLoginBody, false);
  ASSERT_TRUE(known.ok);
  Json data = Json::parse(*known.text)["data"];
  EXPECT_EQ(data["isNew"], 0);
  EXPECT_EQ(data["uid"], uid);
  const std::string token = data["token"];
  ASSERT_EQ(token.size(), 32u);

  // The connector keeps the token between calls and takes it from here for the header, so it must
  // be set before a Post with useToken true.
  GameServerConnector::Instance().token(token);
  Outcome save = Post(GameServerConnector::kGetUserData,
                      R"({"uid":)" + std::to_string(uid) + R"(,"token":")" + token + R"("})", true);
  ASSERT_TRUE(save.ok);
  EXPECT_EQ(Json::parse(*save.text)["data"]["userData"]["battleData"]["_sceondBestWave"], 300);
  EXPECT_EQ(LastHeader(kUserData, "Authorization"), "Bearer " + token);
  // Signing in and sending the token must not leave it in any log entry.
  for (const auto& e : log.entries()) EXPECT_EQ(e.text.find(token), std::string::npos) << e.text;
}

TEST_F(GameServerConnectorTest, EveryFailureCallsBackWithFalse) {
  struct Case {
    const char* name;
    // Arms the server for one row; null where the server should behave normally.
    std::function<void(kelvaris::devserver::DevServer&)> fault;
    std::string_view path;
    std::string token;
    bool useToken;
    bool ok;
    bool text;  // the answer is handed back
    // Requests the server must have seen. 0 shows that the connector gave up before sending
    // anything.
    size_t sent;
  };
  using S = kelvaris::devserver::DevServer;
  // ok and text vary separately: a body that is not JSON or holds an error code fails but is still
  // handed back, while a dropped connection or a refused token gives no text. An error object
  // alone is no failure: code 7 gives false, code 0 gives true.
  const Case cases[] = {
      {"a token request without a token", nullptr, GameServerConnector::kGetUserData, "", true, false, false, 0},
      {"no answer", [](S& s) { s.DropConnection(kLogin, 1); }, GameServerConnector::kAuth, "", false, false, false, 1},
      {"an empty answer", [](S& s) { s.FailWithStatus(kLogin, 200, "", 1); }, GameServerConnector::kAuth, "", false,
       false, false, 1},
      {"not JSON", [](S& s) { s.SendGarbage(kLogin, 1); }, GameServerConnector::kAuth, "", false, false, true, 1},
      {"an error code",
       [](S& s) { s.FailWithStatus(kLogin, 200, R"({"error":{"code":7,"name":"x","message":"y"}})", 1); },
       GameServerConnector::kAuth, "", false, false, true, 1},
      {"a refused token", nullptr, GameServerConnector::kGetUserData, "stale", true, false, false, 1},
      {"code 0 is no error", [](S& s) { s.FailWithStatus(kLogin, 200, R"({"error":{"code":0},"data":{}})", 1); },
       GameServerConnector::kAuth, "", false, true, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.fault) c.fault(server);
    // The server and the connector are shared by all rows, so the request list is emptied and the
    // token replaced on each pass. Otherwise sent would count earlier rows and a token could carry
    // over.
    server.ClearRequests();
    GameServerConnector::Instance().token(c.token);
    Outcome o = Post(c.path, R"({"uid":1001,"token":"stale"})", c.useToken);
    EXPECT_TRUE(o.called);
    EXPECT_EQ(o.ok, c.ok);
    EXPECT_EQ(o.text.has_value(), c.text);
    EXPECT_EQ(server.requests().size(), c.sent);
  }
}

}  // namespace
