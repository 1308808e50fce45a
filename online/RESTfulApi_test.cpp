// The transport over the scripted HTTP backend: what is sent, what the callback gets, what is logged.
#include "online/RESTfulApi.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"

using namespace engine;
using namespace engine::net;

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr const char* kUrl = "https://game.example/kelvaris_ss/version";

// Empty component whose only job is to own the routines, so that destroying its object drops them.
class Host : public Component {};

// What the callback last delivered. The count tells a missing call from a repeated one, which the
// other two fields could not show.
struct Outcome {
  int calls = 0;
  bool success = false;
  std::optional<std::string> text;
};

// Runs the transport on a real engine with a scripted backend. Member order matters: the recorded
// callbacks write into outcome through the fixture, fake is a reference obtained from eng, and
// host needs a running engine to be created in.
class RESTfulApiTest : public ::testing::Test {
 protected:
  Outcome outcome;  // outlives the engine
  LogCapture log;
  Engine eng;
  FakeHttpBackend& fake = eng.System<HttpClient>().UseFakeBackend();
  Host* host = SceneObject::Create("NetworkManager")->AddComponent<Host>();

  // The text is copied into outcome because the tests read it after the callback has returned.
  RESTfulApi::Callback Record() {
    return [this](bool success, const std::optional<std::string>& text) {
      ++outcome.calls;
      outcome.success = success;
      outcome.text = text;
    };
  }
  // For tests that expect exactly one request. EXPECT is used because ASSERT cannot return from a
  // function with a result, so the call has to follow a start that really sends.
  const HttpRequest& Sent() {
    EXPECT_EQ(fake.requests().size(), 1u);
    return fake.requests().back();
  }
};

TEST_F(RESTfulApiTest, PostSendsTheBodyAsJsonAndHandsBackTheAnswer) {
  fake.Queue(kUrl, FakeReply::Json(R"({"code":200})"));
  host->StartRoutine(RESTfulApi::Post(kUrl, std::nullopt, R"({"uid":0})", Record()));
  EXPECT_EQ(outcome.calls, 0);  // the answer comes with a later frame
  eng.Step(kFrame);
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_TRUE(outcome.success);
  EXPECT_EQ(outcome.text, R"({"code":200})");

  const HttpRequest& r = Sent();
  EXPECT_EQ(r.method, HttpMethod::Post);
  EXPECT_EQ(r.body, R"({"uid":0})");
  // ASSERT stops the test here, since the next line dereferences the header pointer.
  ASSERT_NE(r.FindHeader("Content-Type"), nullptr);
  EXPECT_EQ(*r.FindHeader("Content-Type"), "application/json");
  EXPECT_EQ(r.FindHeader("Authorization"), nullptr);
  // A further frame shows that the finished routine does not report again.
  eng.Step(kFrame);
  EXPECT_EQ(outcome.calls, 1);  // once only
}

// The backend records a request as soon as the routine starts, so no frame is stepped before the
// checks. The null callbacks are accepted by Run.
TEST_F(RESTfulApiTest, EveryMethodCarriesTheJsonContentTypeAndGetHasNoBody) {
  host->StartRoutine(RESTfulApi::Get(kUrl, std::nullopt, nullptr));
  host->StartRoutine(RESTfulApi::Put(kUrl, std::nullopt, "{}", nullptr));
  host->StartRoutine(RESTfulApi::Delete(kUrl, std::nullopt, "{}", nullptr));
  ASSERT_EQ(fake.requests().size(), 3u);
  const HttpMethod methods[] = {HttpMethod::Get, HttpMethod::Put, HttpMethod::Delete};
  for (size_t i = 0; i < 3; ++i) {
    const HttpRequest& r = fake.requests()[i];
    EXPECT_EQ(r.method, methods[i]);
    ASSERT_NE(r.FindHeader("Content-Type"), nullptr);
    EXPECT_EQ(*r.FindHeader("Content-Type"), "application/json");
    // Index 0 is the GET, which is sent with an empty body; the other two keep their "{}".
    EXPECT_EQ(r.body, i == 0 ? "" : "{}");
  }
}

// Separates a missing token from an empty one: nullopt sends no header, while "" still sends
// "Bearer " with nothing after it.
TEST_F(RESTfulApiTest, BearerHeaderFollowsTheToken) {
  struct Case {
    std::optional<std::string> token;
    const char* header;  // null: no header
  } cases[] = {{std::nullopt, nullptr}, {"", "Bearer "}, {"tok-123", "Bearer tok-123"}};
  for (const auto& c : cases) {
    // Sent() expects a single request, so those of the previous case have to go first.
    fake.ClearRequests();
    host->StartRoutine(RESTfulApi::Post(kUrl, c.token, "{}", nullptr));
    const std::string* header = Sent().FindHeader("Authorization");
    if (c.header == nullptr) {
      EXPECT_EQ(header, nullptr);
    } else {
      ASSERT_NE(header, nullptr) << c.header;
      EXPECT_EQ(*header, c.header);
    }
  }
}

// Runs HTTP errors and network failures through the same checks. A network failure has no status
// and reports "0", so its log line ends in 0 after the error text, while a 404 or 500 hands over
// its own number and never the queued body.
TEST_F(RESTfulApiTest, FailuresReportTheStatusLogOneLineAndDropTheBody) {
  struct Case {
    FakeReply reply;
    bool get;
    const char* text;
    const char* logged;
  } cases[] = {
      {FakeReply::Status(404, R"({"code":404})"), false, "404", "Error: "},
      {FakeReply::Status(500, "boom"), false, "500", "Error: "},
      {FakeReply::NetworkFailure(HttpFailure::Connect, "Couldn't connect to server"), false, "0",
       "Error: Couldn't connect to server 0"},
      {FakeReply::NetworkFailure(HttpFailure::Timeout, "Operation timed out"), false, "0",
       "Error: Operation timed out 0"},
      {FakeReply::Status(404), true, "404", "Error url : https://game.example/kelvaris_ss/version error : "},
  };
  for (auto& c : cases) {
    // Outcome and log start afresh for each case, so that the counts of one below mean this case
    // alone.
    outcome = {};
    log.Clear();
    fake.Queue(kUrl, c.reply);
    host->StartRoutine(c.get ? RESTfulApi::Get(kUrl, "secret-token-1", Record())
                             : RESTfulApi::Post(kUrl, "secret-token-1", "{}", Record()));
    eng.Step(kFrame);
    EXPECT_EQ(outcome.calls, 1) << c.text;
    EXPECT_FALSE(outcome.success);
    EXPECT_EQ(outcome.text, c.text);
    EXPECT_EQ(log.CountLevel(LogLevel::Error), 1) << c.text;
    EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
    // The status text follows " code : " only in the line that a GET writes.
    if (c.get) {
      EXPECT_TRUE(log.Contains(" code : 404"));
    }
    // The bearer token must not turn up in any log entry, whatever its level.
    for (const auto& e : log.entries()) EXPECT_EQ(e.text.find("secret-token-1"), std::string::npos) << e.text;
  }
}

// No frame is stepped: the callback has to have run by the time StartRoutine returns. The count
// goes on from 1 to 2 because outcome is not reset between the two starts.
TEST_F(RESTfulApiTest, OfflineCallsBackInsideTheStartWithoutARequest) {
  eng.System<Reachability>().SetReachable(false);
  host->StartRoutine(RESTfulApi::Post(kUrl, "t", "{}", Record()));
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.text, std::nullopt);
  host->StartRoutine(RESTfulApi::Get(kUrl, std::nullopt, Record()));
  EXPECT_EQ(outcome.calls, 2);
  EXPECT_EQ(outcome.text, std::nullopt);
  EXPECT_TRUE(fake.requests().empty());
}

// The client refuses before the backend sees anything. The handle is done at once, so the failure
// arrives without a frame and with "0", unlike the nullopt of the offline case.
TEST_F(RESTfulApiTest, PlainHttpToARemoteHostIsRefusedByTheClient) {
  host->StartRoutine(RESTfulApi::Post("http://game.example/kelvaris_ss/time", std::nullopt, "{}", Record()));
  EXPECT_EQ(outcome.calls, 1);
  EXPECT_FALSE(outcome.success);
  EXPECT_EQ(outcome.text, "0");
  EXPECT_TRUE(fake.requests().empty());
}

// Covers the guard in Run: destroying the owner drops the suspended routine, which must clear the
// request from both the backend and the client.
TEST_F(RESTfulApiTest, OwnerGoneFirstCancelsTheRequestWithoutACallback) {
  // With a delay of -1 the answer does not arrive, so the request is still pending after the first
  // frame.
  fake.Queue(kUrl, FakeReply::Json("{}").After(-1));
  host->StartRoutine(RESTfulApi::Post(kUrl, std::nullopt, "{}", Record()));
  eng.Step(kFrame);
  EXPECT_EQ(fake.pending(), 1u);
  Object::Destroy(host->gameObject());
  eng.Step(kFrame);
  eng.Step(kFrame);
  EXPECT_EQ(fake.pending(), 0u);
  EXPECT_EQ(eng.System<HttpClient>().inFlight(), 0u);
  EXPECT_EQ(outcome.calls, 0);
}

// Each invalid byte becomes its own U+FFFD (EF BF BD), so FF FE gives two of them, while the valid
// three-byte sequence ED 95 9C passes unchanged.
TEST_F(RESTfulApiTest, AnswerBytesThatAreNotUtf8ReadAsReplacementCharacters) {
  // The literal is split after \xfe because a hex escape would otherwise take the following b as
  // another digit.
  fake.Queue(kUrl, FakeReply::Json(std::string("{\"msg\":\"a\xff\xfe" "b\",\"k\":\"\xed\x95\x9c\"}")));
  host->StartRoutine(RESTfulApi::Post(kUrl, std::nullopt, "{}", Record()));
  eng.Step(kFrame);
  ASSERT_TRUE(outcome.success);
  EXPECT_EQ(outcome.text, "{\"msg\":\"a\xef\xbf\xbd\xef\xbf\xbd" "b\",\"k\":\"\xed\x95\x9c\"}");
}

}  // namespace
