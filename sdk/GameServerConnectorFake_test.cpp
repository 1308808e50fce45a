// The connector against a scripted transport: the answer table, path handlers, headers, GET queries,
// the retry cache and the launch counter.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/net/FakeHttpBackend.h"
#include "sdk/GameServerConnector.h"
#include "sdk/Util.h"
#include "testing/GameTest.h"

namespace {

using engine::net::FakeReply;
using Zandrel::GameServerConnector;
using Kind = GameServerConnector::RESTfulAPI;

constexpr const char* kServer = "https://legacy.test/base/";  // a trailing "/" is not doubled

// Runs the connector on the scripted transport: a test queues replies per URL, sends through the
// connector, then reads the Outcome and the recorded requests.
class ConnectorFakeTest : public kelvaris::testing::GameTest {
 protected:
  ConnectorFakeTest() : GameTest({.settings = [](engine::Settings& s) { s.Set("net.legacy_server_url", kServer); }}) {}

  // Counts the calls instead of noting just the last one, so a request that reported twice would
  // show up as calls == 2.
  struct Outcome {
    int calls = 0;
    bool ok = false;
    std::optional<std::string> text;
  };
  // The callback keeps a reference, so the Outcome has to outlive the request. The old count is
  // read before the assignment overwrites it.
  GameServerConnector::RequestCallback Into(Outcome& o) {
    return [&o](bool ok, const std::optional<std::string>& text) { o = {o.calls + 1, ok, text}; };
  }
  // Sends an empty JSON object, or no body for a GET, and runs frames until the callback has come.
  void Send(Kind kind, std::string_view path, bool useToken, Outcome& o) {
    GameServerConnector& c = GameServerConnector::Instance();
    switch (kind) {
      case Kind::Post: c.Post(path, "{}", useToken, Into(o)); break;
      case Kind::Put: c.Put(path, "{}", useToken, Into(o)); break;
      case Kind::Delete: c.Delete(path, "{}", useToken, Into(o)); break;
      case Kind::Get: c.Get(path, Into(o), useToken); break;
    }
    Pump([&o] { return o.calls > 0; });
  }
  // Needs at least one recorded request. The reference points into the transport's own list, so
  // read it before sending or clearing again.
  const engine::net::HttpRequest& Last() { return fixture.fake().requests().back(); }
};

TEST_F(ConnectorFakeTest, TheAnswerDecidesTheResultAndOnlySuccessesReachThePathsHandler) {
  // One row of the answer table: the reply that goes in, then what the callback, the path's
  // handler and the error delegate should see.
  struct Case {
    const char* name;
    Kind kind;
    std::optional<FakeReply> reply;  // none: no connection
    bool ok;
    bool text;
    bool handler;
    bool errorRecord;  // the error delegate gets a record
  };
  using engine::net::HttpFailure;
  // The HTTP status outranks the body: a 401 with a success body still fails and loses its text.
  // An error code inside the body fails too, but keeps the text and is the one case that yields a
  // record. The PUT succeeds without reaching the handler.
  const Case cases[] = {
      {"data without error", Kind::Post, FakeReply::Json(R"({"data":{"a":1}})"), true, true, true, false},
      {"error code 0", Kind::Delete, FakeReply::Json(R"({"error":{"code":0},"data":1})"), true, true, true, false},
      {"error 401", Kind::Post, FakeReply::Json(R"({"error":{"code":401,"name":"n","message":"m"}})"), false, true,
       false, true},
      {"empty answer", Kind::Post, FakeReply::Json(""), false, false, false, false},
      {"not JSON", Kind::Post, FakeReply::Json("<html>"), false, true, false, false},
      {"not an object", Kind::Post, FakeReply::Json("[1]"), false, true, false, false},
      {"500 without error", Kind::Post, FakeReply::Status(500, R"({"data":1})"), false, false, false, false},
      {"401 with a success body", Kind::Post, FakeReply::Status(401, R"({"data":1})"), false, false, false, false},
      {"no answer", Kind::Post, std::nullopt, false, false, false, false},
      {"a PUT success", Kind::Put, FakeReply::Json(R"({"data":2})"), true, true, false, false},
  };
  GameServerConnector& c = GameServerConnector::Instance();
  int handled = 0;
  std::string handledText;
  // Registered once for all cases, under the same path that each of them requests.
  c.AddResponseCallBack("user/item", [&](const std::string& text) {
    ++handled;
    handledText = text;
  });
  int errors = 0;
  std::optional<Zandrel::ResponseError> lastError;
  c.OnResponseErrorDelegate = [&](const std::optional<Zandrel::ResponseError>& e) {
    ++errors;
    lastError = e;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // The counters are shared by all cases, so they start from zero each time.
    handled = errors = 0;
    lastError.reset();
    // A case without a reply is played as a failed connection.
    fixture.fake().Queue(std::string(kServer) + "user/item",
                         k.reply ? *k.reply : FakeReply::NetworkFailure(HttpFailure::Connect));
    Outcome o;
    Send(k.kind, "user/item", false, o);
    EXPECT_EQ(o.calls, 1);
    EXPECT_EQ(o.ok, k.ok);
    EXPECT_EQ(o.text.has_value(), k.text);
    if (k.ok) {
      EXPECT_EQ(*o.text, k.reply->body);
    }
    EXPECT_EQ(handled, k.handler ? 1 : 0);
    if (k.handler) {
      EXPECT_EQ(handledText, k.reply->body);
    }
    // Each failure reaches the delegate exactly once, with or without a record, and a success does
    // not reach it.
    EXPECT_EQ(errors, k.ok ? 0 : 1);
    EXPECT_EQ(lastError.has_value(), k.errorRecord);
    if (k.errorRecord) {
      EXPECT_EQ(lastError->error->code, 401);
    }
  }
}

TEST_F(ConnectorFakeTest, OnlyTokenRequestsCarryTheTokenAndItNeverReachesTheLog) {
  GameServerConnector& c = GameServerConnector::Instance();
  Outcome noToken;
  c.Post("data/x", "{}", true, Into(noToken));  // answered at once
  EXPECT_EQ(noToken.calls, 1);
  EXPECT_FALSE(noToken.ok);
  EXPECT_FALSE(noToken.text);
  // The refusal comes before the transport, so no request is recorded.
  EXPECT_TRUE(fixture.fake().requests().empty());
  EXPECT_TRUE(log.Contains("The token received from the game server is empty."));

  const std::string token = "tok-5be21f0c";
  c.token(token);
  EXPECT_EQ(c.GetToken(), token);
  Outcome plainPost;
  Send(Kind::Post, "auth/login", false, plainPost);
  EXPECT_EQ(Last().url, std::string(kServer) + "auth/login");
  // The token is already set here, yet a request that does not ask for it carries no such header.
  EXPECT_EQ(Last().FindHeader("Authorization"), nullptr);
  EXPECT_EQ(*Last().FindHeader("Content-Type"), "application/json");

  // Code 9 makes this token request fail, so the connector logs the request and its answer, and
  // the search below has lines to look through where a token could have slipped in.
  fixture.fake().Queue(std::string(kServer) + "data/x", FakeReply::Json(R"({"error":{"code":9}})"));
  Outcome withToken;
  Send(Kind::Post, "data/x", true, withToken);
  ASSERT_NE(Last().FindHeader("Authorization"), nullptr);
  EXPECT_EQ(*Last().FindHeader("Authorization"), "Bearer " + token);
  for (const auto& e : log.entries()) EXPECT_EQ(e.text.find(token), std::string::npos) << e.text;
}

TEST_F(ConnectorFakeTest, GetEscapesItsQueryPairsAndRefusesAnOddCount) {
  GameServerConnector& c = GameServerConnector::Instance();
  struct Case {
    std::vector<std::string> data;
    const char* url;  // none: nothing sent
  };
  // A space becomes %20 and an "&" inside a value becomes %26, so it cannot split the pair. The
  // last row has three entries and leaves "b" without a value.
  const Case cases[] = {
      {{}, "https://legacy.test/base/info"},
      {{"a", "1", "b", "2"}, "https://legacy.test/base/info?a=1&b=2"},
      {{"a b", "x&y"}, "https://legacy.test/base/info?a%20b=x%26y"},
      {{"a", "1", "b"}, nullptr},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.url ? k.url : "odd");
    // Forgets the requests of earlier cases, so the counts below cover this case alone.
    fixture.fake().ClearRequests();
    Outcome o;
    c.Get("info", Into(o), false, k.data);
    // For the odd count the callback has already run inside Get, so this wait ends at once.
    Pump([&o] { return o.calls > 0; });
    EXPECT_EQ(o.calls, 1);
    if (!k.url) {
      EXPECT_FALSE(o.ok);
      EXPECT_TRUE(fixture.fake().requests().empty());
      EXPECT_TRUE(log.Contains("Parameter count should be not odd. The count is 3"));
      continue;
    }
    ASSERT_EQ(fixture.fake().requests().size(), 1u);
    EXPECT_EQ(Last().method, engine::net::HttpMethod::Get);
    EXPECT_EQ(Last().url, k.url);
  }
}

TEST_F(ConnectorFakeTest, UidPathsTheRetryCacheAndTheLaunchCounter) {
  // Stored before the first Instance() call, because creating the connector is what counts the
  // launch: 6 becomes 7.
  plain->SetInt("app_launch_count", 6);
  GameServerConnector& c = GameServerConnector::Instance();
  EXPECT_EQ(Zandrel::Util::GetAppLaunchCount(), 7);
  EXPECT_EQ(plain->GetInt("app_launch_count"), 7);
  engine::SceneManager::Register("restart", [] {});
  ASSERT_TRUE(engine::SceneManager::LoadScene("restart"));
  Frames(2);
  // The same address and an unchanged count show that the scene load neither replaced the
  // connector nor counted another launch.
  EXPECT_EQ(&GameServerConnector::Instance(), &c);  // a scene restart keeps it
  EXPECT_EQ(Zandrel::Util::GetAppLaunchCount(), 7);

  // Written as a subtraction because 2147483648 does not fit an int, so the minimum has no plain
  // int literal.
  EXPECT_EQ(c.GetUID(), -2147483647 - 1);
  EXPECT_EQ(c.MakeURL("a/b"), "https://legacy.test/base/a/b");
  c.AddOnlyUidProtocol("a/b");
  EXPECT_TRUE(c.IsOnlyUidProtocol("a/b"));
  EXPECT_FALSE(c.IsOnlyUidProtocol("a/B"));
  // The same path as above now ends in the uid, which still holds its minimum value.
  EXPECT_EQ(c.MakeURL("a/b"), "https://legacy.test/base/a/b/-2147483648");

  Outcome o;
  c.ReTryProtocol();  // nothing kept: nothing sent
  EXPECT_TRUE(fixture.fake().requests().empty());
  // Keeping a request sends nothing by itself; the retry below makes the one request that is
  // counted.
  c.MakeProtocalCache(GameServerConnector::HttpMethod::Put, "c", R"({"k":1})", false, Into(o));
  ASSERT_NE(c.protocolCache(), nullptr);
  c.ReTryProtocol();
  Pump([&o] { return o.calls > 0; });
  ASSERT_EQ(fixture.fake().requests().size(), 1u);
  EXPECT_EQ(Last().method, engine::net::HttpMethod::Put);
  EXPECT_EQ(Last().body, R"({"k":1})");
}

}  // namespace
