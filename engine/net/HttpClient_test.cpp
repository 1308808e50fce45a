// The client against a real loopback server (libcurl end to end) and its own rules with the fake.
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/net/Reachability.h"
#include "testing/engine/LoopbackServer.h"

using namespace engine;
using namespace engine::net;
using kelvaris::testing::LoopbackServer;
using Clock = std::chrono::steady_clock;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Steps the engine with a fixed frame time, sleeping a little real time between frames so the
// server's threads get on, until the condition holds or `limit` seconds of wall time have passed.
template <class Pred>
bool StepUntil(Engine& eng, Pred done, double limit = 5.0) {
  // The limit runs on the steady clock, not on engine time. A pass adds 1/60 s of game time but
  // may cost little more than the 1 ms sleep, so 300 frames, five seconds of game time, can be
  // over after about 0.3 s of real time, too soon for a delayed server reply.
  const auto end = Clock::now() + std::chrono::duration<double>(limit);
  // The condition is asked before the first step, so one that already holds costs no frame.
  while (!done() && Clock::now() < end) {
    eng.Step(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  // Asked once more, so a condition that came true in the last frame counts even if the deadline
  // passed meanwhile.
  return done();
}

bool StepUntilDone(Engine& eng, const HttpHandle& h, double limit = 5.0) {
  return StepUntil(
      eng, [&] { return h.IsDone(); }, limit);
}

// Runs the client against a live server on this machine. Members are destroyed in reverse order:
// the engine with its client first, then the log of callbacks, then the server. A test's own
// locals are gone even earlier, so callbacks that capture them by reference rely on the client not
// calling back while the engine is torn down.
class HttpLoopback : public ::testing::Test {
 protected:
  // The server outlives the engine, so the client closes its connections first.
  LoopbackServer server;
  std::vector<std::string> order;
  Engine eng;
  HttpClient& client = eng.System<HttpClient>();

  // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a server that
  // did not start.
  void SetUp() override { ASSERT_TRUE(server.running()); }

  // Sends without a callback and reads the outcome from the handle. If the limit passes first, the
  // expectation fails and the caller gets the empty result with status 0, so the test goes on to
  // its own checks instead of hanging.
  HttpResult Run(HttpRequest request, double limit = 5.0) {
    HttpHandle h = client.Send(std::move(request));
    EXPECT_TRUE(StepUntilDone(eng, h, limit));
    return h.result();
  }
};

TEST_F(HttpLoopback, GetDeliversStatusBodyAndHeaders) {
  server.Answer("/time", {200, R"({"serverTime":5})", "application/json", {{"X-Trace", "t1"}}});
  int calls = 0;
  // No frame has this number, so the later check for a frame above 0 also fails if the callback
  // never ran.
  int frameOfCall = -1;
  HttpResult seen;
  HttpHandle h = client.Send(HttpRequest::Get(server.Url("/time")).Header("Content-Type", "application/json"),
                             [&](const HttpResult& r) {
                               ++calls;
                               frameOfCall = eng.time().frameCount;
                               seen = r;
                             });
  // However fast the server answers, the handle stays open here, because an answer is only handed
  // over inside a frame and none has been stepped yet.
  EXPECT_FALSE(h.IsDone());
  EXPECT_EQ(calls, 0);  // never inside Send
  ASSERT_TRUE(StepUntilDone(eng, h));
  EXPECT_EQ(calls, 1);
  EXPECT_GT(frameOfCall, 0);
  EXPECT_TRUE(seen.Succeeded());
  EXPECT_FALSE(seen.networkError);
  EXPECT_EQ(seen.status, 200);
  EXPECT_EQ(seen.body, R"({"serverTime":5})");
  EXPECT_TRUE(seen.error.empty());
  // The server sent "X-Trace"; asking in lower case checks that the lookup ignores case. The
  // ASSERT stops the test before the next line could dereference null.
  ASSERT_NE(seen.FindHeader("x-trace"), nullptr);
  EXPECT_EQ(*seen.FindHeader("x-trace"), "t1");
  // The handle keeps the outcome after the callback has returned.
  EXPECT_EQ(h.result().body, seen.body);

  auto log = server.requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].method, "GET");
  EXPECT_EQ(log[0].Header("Content-Type"), "application/json");  // also on a GET
  EXPECT_TRUE(log[0].body.empty());
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpLoopback, MethodsSendTheirBodies) {
  // The reply carries the method and the body the server saw, so a single comparison checks both:
  // a PUT of "[1]" comes back as "PUT:[1]".
  server.Handle("/echo", [](const LoopbackServer::Request& r) {
    return LoopbackServer::Reply{200, r.method + ":" + r.body, "text/plain", {}};
  });
  const std::string big(300000, 'x');  // well past curl's small-body path
  // An empty body must still go out as a POST with its content type. In the form row the space
  // becomes %20 and the & inside the value becomes %26, so the one bare & left in
  // "name=a%20b%26c&n=1" separates the two fields.
  struct Case {
    HttpRequest request;
    const char* method;
    std::string body;
    const char* contentType;
  } cases[] = {
      {HttpRequest::PostJson(server.Url("/echo"), R"({"uid":0})"), "POST", R"({"uid":0})", "application/json"},
      {HttpRequest::PostJson(server.Url("/echo"), big), "POST", big, "application/json"},
      {HttpRequest::PostJson(server.Url("/echo"), ""), "POST", "", "application/json"},
      {HttpRequest::PutJson(server.Url("/echo"), "[1]"), "PUT", "[1]", "application/json"},
      {HttpRequest::DeleteJson(server.Url("/echo"), "{}"), "DELETE", "{}", "application/json"},
      {HttpRequest::PostForm(server.Url("/echo"), {{"name", "a b&c"}, {"n", "1"}}), "POST", "name=a%20b%26c&n=1",
       "application/x-www-form-urlencoded"},
  };
  for (auto& c : cases) {
    // Emptied for each case, so the log size of 1 below speaks for this request alone.
    server.ClearRequests();
    HttpResult r = Run(c.request);
    EXPECT_EQ(r.status, 200) << c.method;
    EXPECT_EQ(r.body, std::string(c.method) + ":" + c.body);
    auto log = server.requests();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].method, c.method);
    EXPECT_EQ(log[0].Header("Content-Type"), c.contentType);
    // For large uploads libcurl can add "Expect: 100-continue" and hold the body back until the
    // server agrees or a wait runs out. The 300000-byte case shows that the header is not sent.
    EXPECT_FALSE(log[0].HasHeader("Expect"));
  }
  // The form fields arrive decoded.
  server.ClearRequests();
  // The raw comparison above proves the escaping; this one proves that a server decoding it gets
  // the original value back.
  Run(HttpRequest::PostForm(server.Url("/echo"), {{"name", "a b&c"}}));
  EXPECT_EQ(server.requests().at(0).Param("name"), "a b&c");
}

TEST_F(HttpLoopback, QueryValuesArriveAsSent) {
  server.Answer("/q", {});
  // The first value contains the query's own separators: unescaped, "a b&c=d" would arrive as name
  // "a b" plus a separate parameter c. The second checks that bytes above 0x7F survive the
  // escaping.
  Run(HttpRequest::Get(AppendQuery(server.Url("/q"), {{"name", "a b&c=d"}, {"k", "\xED\x95\x9C"}, {"e", ""}})));
  auto log = server.requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].Param("name"), "a b&c=d");
  EXPECT_EQ(log[0].Param("k"), "\xED\x95\x9C");
}

TEST_F(HttpLoopback, ErrorStatusesFailWithTheirStatusAndKeepTheBody) {
  // One client error and one server error, each on its own path, so that a reply set up for one
  // cannot answer the other.
  for (int status : {404, 500}) {
    const std::string path = "/e" + std::to_string(status);
    server.FailWithStatus(path, status, "not today");
    HttpResult r = Run(HttpRequest::Get(server.Url(path)));
    EXPECT_FALSE(r.Succeeded());
    EXPECT_FALSE(r.networkError);
    EXPECT_EQ(r.failure, HttpFailure::HttpStatus);
    EXPECT_EQ(r.status, status);
    EXPECT_EQ(r.StatusText(), std::to_string(status));
    EXPECT_NE(r.error.find(std::to_string(status)), std::string::npos) << r.error;
    EXPECT_EQ(r.body, "not today");
  }
}

TEST_F(HttpLoopback, RedirectIsNotFollowed) {
  server.Answer("/old", {302, "", "text/plain", {{"Location", "/new"}}});
  // The target would answer 200 "moved", so a client that followed the redirect would show up both
  // in the status and in the request count of /new.
  server.Answer("/new", {200, "moved", "text/plain", {}});
  HttpResult r = Run(HttpRequest::Get(server.Url("/old")));
  EXPECT_EQ(r.status, 302);
  ASSERT_NE(r.FindHeader("Location"), nullptr);
  EXPECT_EQ(*r.FindHeader("Location"), "/new");
  EXPECT_EQ(server.RequestCount("/new"), 0u);
}

TEST_F(HttpLoopback, FailuresWithoutAnAnswerHaveNoStatus) {
  int closedPort = 0;
  {
    // This server exists only to get a port number. It is destroyed at the end of the block, so
    // the connection attempt below should find nobody listening, without a fixed port that might
    // be in use on some machine.
    LoopbackServer gone;
    closedPort = gone.port();
  }
  server.DropConnection("/drop");
  // Each row breaks at a later stage or in another way. In the last one the TCP connection
  // succeeds, but the server answers the TLS handshake in plain HTTP, which must be reported as
  // Tls and not as Connect.
  struct Case {
    const char* name;
    std::string url;
    HttpFailure failure;
  } cases[] = {
      {"connection refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/x", HttpFailure::Connect},
      {"connection dropped", server.Url("/drop"), HttpFailure::Transport},
      {"https to a plain port", "https://127.0.0.1:" + std::to_string(server.port()) + "/x", HttpFailure::Tls},
  };
  for (const auto& c : cases) {
    HttpResult r = Run(HttpRequest::Get(c.url));
    EXPECT_TRUE(r.networkError) << c.name;
    EXPECT_FALSE(r.Succeeded()) << c.name;
    EXPECT_EQ(r.failure, c.failure) << c.name << ": " << HttpFailureName(r.failure) << " " << r.error;
    EXPECT_EQ(r.status, 0) << c.name;
    EXPECT_EQ(r.StatusText(), "0") << c.name;
    EXPECT_FALSE(r.error.empty()) << c.name;
    EXPECT_TRUE(r.body.empty()) << c.name;
  }
  // The dropped request reached the server exactly once, so it was not sent again.
  EXPECT_EQ(server.RequestCount("/drop"), 1u);
}

TEST_F(HttpLoopback, TimeOutFailsWithoutStatus) {
  // Set after the client was created and still effective, because the options are taken from the
  // settings for each new request.
  eng.settings().Set("net.total_timeout_s", 1.0);
  server.Delay("/slow", 10.0);
  const auto start = Clock::now();
  // The numbers are staggered: time-out 1 s, accepted duration 5 s, step limit 6 s, server delay
  // 10 s. A time-out that comes late therefore fails the duration check, and the server's answer
  // cannot arrive in time to hide it.
  HttpResult r = Run(HttpRequest::Get(server.Url("/slow")), 6.0);
  const double took = std::chrono::duration<double>(Clock::now() - start).count();
  EXPECT_TRUE(r.networkError);
  EXPECT_EQ(r.failure, HttpFailure::Timeout) << r.error;
  EXPECT_EQ(r.status, 0);
  EXPECT_LT(took, 5.0);
}

TEST_F(HttpLoopback, GarbageBodyIsPassedThrough) {
  server.SendGarbage("/spec.json");
  HttpResult r = Run(HttpRequest::Get(server.Url("/spec.json")));
  // Success depends on the status alone; the client does not parse the body, so making sense of it
  // is left to the caller.
  EXPECT_TRUE(r.Succeeded());
  EXPECT_EQ(r.body, LoopbackServer::GarbageBody());
}

TEST_F(HttpLoopback, BearerHeaderPresentAbsentOrEmpty) {
  server.Answer("/users/lobby", {});
  struct Case {
    // No value means Bearer is not called at all. An empty token still calls it, which sends
    // "Bearer " and is read back as "Bearer".
    std::optional<std::string> token;
    bool sent;
    const char* value;  // as the server reads it (trailing blanks trimmed)
  } cases[] = {
      {std::nullopt, false, ""}, {std::string(), true, "Bearer"}, {std::string("tok.123"), true, "Bearer tok.123"}};
  for (const auto& c : cases) {
    server.ClearRequests();
    HttpRequest req = HttpRequest::PostJson(server.Url("/users/lobby"), "{}");
    if (c.token) req.Bearer(*c.token);
    Run(req);
    auto log = server.requests();
    ASSERT_EQ(log.size(), 1u);
    // Checked apart from the value, since the expected text for a missing header is just an empty
    // string.
    EXPECT_EQ(log[0].HasHeader("Authorization"), c.sent);
    EXPECT_EQ(log[0].Header("Authorization"), c.value);
  }
}

TEST_F(HttpLoopback, CallbacksComeInCompletionOrder) {
  // The slow request is sent first but finishes about 0.3 s later, so the expected order fast,
  // slow can only come from completion, not from sending.
  server.Delay("/slow", 0.3);
  server.Answer("/slow", {200, "slow", "text/plain", {}});
  server.Answer("/fast", {200, "fast", "text/plain", {}});
  auto note = [this](const HttpResult& r) { order.push_back(r.body); };
  HttpHandle slow = client.Send(HttpRequest::Get(server.Url("/slow")), note);
  HttpHandle fast = client.Send(HttpRequest::Get(server.Url("/fast")), note);
  ASSERT_TRUE(StepUntil(eng, [&] { return slow.IsDone() && fast.IsDone(); }));
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

// WaitForAnswer blocks without stepping the engine. It may collect a finished answer, but the
// callback has to wait for the next Step.
TEST_F(HttpLoopback, WaitingForAnAnswerHandsItOverAtTheNextFrameOnly) {
  EXPECT_TRUE(client.WaitForAnswer(0.0)) << "nothing in flight";
  server.Delay("/slow", 0.2);
  server.Answer("/slow", {200, "slow", "text/plain", {}});
  std::vector<std::string> got;
  HttpHandle slow =
      client.Send(HttpRequest::Get(server.Url("/slow")), [&](const HttpResult& r) { got.push_back(r.body); });
  // 0.01 s is well inside the server's delay of 0.2 s, so this wait must run out and return false.
  EXPECT_FALSE(client.WaitForAnswer(0.01)) << "times out while the answer is on its way";
  ASSERT_TRUE(client.WaitForAnswer(5.0));
  EXPECT_TRUE(got.empty()) << "no callback outside a frame";
  // The request still counts as in flight until a frame hands its answer over, and a wait of zero
  // must return true for it rather than time out.
  EXPECT_TRUE(client.WaitForAnswer(0.0)) << "a finished answer waiting counts";
  eng.Step(kFrame);
  EXPECT_EQ(got, std::vector<std::string>{"slow"});
  EXPECT_TRUE(slow.IsDone());

  // A finished answer whose request is cancelled before the frame never calls back.
  HttpHandle again =
      client.Send(HttpRequest::Get(server.Url("/slow")), [&](const HttpResult& r) { got.push_back(r.body); });
  ASSERT_TRUE(client.WaitForAnswer(5.0));
  // The answer has already been collected by the wait above, so cancelling has to discard a
  // finished result and not just stop a transfer.
  client.Cancel(again);
  eng.Step(kFrame);
  // Still the single entry from the first request.
  EXPECT_EQ(got.size(), 1u);
  EXPECT_EQ(client.inFlight(), 0u);
}

TEST_F(HttpLoopback, DestroyedOwnerStopsTheTransferAndNeverCallsBack) {
  // Longer than this test takes, so the handle can only become done through the loss of its owner.
  server.Delay("/slow", 10.0);
  auto* owner = SceneObject::Create("NetworkManager");
  int calls = 0;
  HttpHandle h = client.Send(
      HttpRequest::Get(server.Url("/slow")), [&](const HttpResult&) { ++calls; }, owner);
  // Waits until the server has seen the request, so that the owner disappears during a running
  // transfer and not before it started.
  ASSERT_TRUE(StepUntil(eng, [&] { return server.RequestCount("/slow") == 1; }));
  Object::Destroy(owner);
  eng.Step(kFrame);  // destroyed at the end of this frame
  // The network step comes at the start of a frame, before the destruction at the end of the
  // previous one, so it takes a second frame for the client to find the owner gone.
  eng.Step(kFrame);
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(h.result().failure, HttpFailure::Aborted);
  EXPECT_EQ(client.inFlight(), 0u);
  for (int i = 0; i < 5; ++i) eng.Step(kFrame);
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpLoopback, OfflineAnswersAtOnceWithoutARequest) {
  server.Answer("/time", {});
  Reachability::Current().SetReachable(false);
  EXPECT_FALSE(Reachability::IsReachable());
  int calls = 0;
  HttpResult seen;
  HttpHandle h = client.Send(HttpRequest::PostJson(server.Url("/time"), "{}"), [&](const HttpResult& r) {
    ++calls;
    seen = r;
  });
  EXPECT_EQ(calls, 1);  // before Send returned
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(seen.failure, HttpFailure::Offline);
  EXPECT_TRUE(seen.networkError);
  EXPECT_EQ(seen.status, 0);
  // Twenty frames with real time in between would bring out a request sent late or a second
  // callback.
  for (int i = 0; i < 20; ++i) {
    eng.Step(kFrame);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(server.RequestCount(), 0u);

  // Being offline leaves nothing behind in the client: the same instance succeeds once the network
  // is back.
  Reachability::Current().SetReachable(true);
  EXPECT_TRUE(Run(HttpRequest::Get(server.Url("/time"))).Succeeded());
}

// The client's own rules, where the fake shows what reached the transport.
class HttpRules : public ::testing::Test {
 protected:
  std::vector<std::string> order;
  Engine eng;
  HttpClient& client = eng.System<HttpClient>();
  // The client owns the fake, so this reference is valid only until the backend is replaced or the
  // engine is destroyed.
  FakeHttpBackend& fake = client.UseFakeBackend();
};

TEST_F(HttpRules, RefusedRequestsCompleteAtOnceAndSendNothing) {
  struct Case {
    const char* name;
    HttpRequest request;
  } cases[] = {
      {"plain http to a remote host", HttpRequest::Get("http://example.com/kelvaris_ss/time")},
      {"http with loopback user info", HttpRequest::Get("http://127.0.0.1@example.com/")},
      {"another scheme", HttpRequest::Get("ftp://127.0.0.1/file")},
      {"a file", HttpRequest::Get("file:///etc/passwd")},
      {"no URL", HttpRequest::Get("kelvaris_ss/time")},
      {"empty", HttpRequest::Get("")},
      {"header injection", HttpRequest::Get("https://example.com/").Header("X-Id", "1\r\nEvil: yes")},
      {"bad header name", HttpRequest::Get("https://example.com/").Header("X Id", "1")},
  };
  LogCapture logs;
  for (auto& c : cases) {
    int calls = 0;
    HttpHandle h = client.Send(c.request, [&](const HttpResult& r) {
      ++calls;
      EXPECT_EQ(r.failure, HttpFailure::Refused) << c.name;
    });
    // No frame has been stepped, so the callback must have run inside Send.
    EXPECT_EQ(calls, 1) << c.name;
    EXPECT_TRUE(h.IsDone()) << c.name;
    EXPECT_TRUE(h.result().networkError) << c.name;
    EXPECT_EQ(h.result().status, 0) << c.name;
  }
  eng.Step(kFrame);
  EXPECT_TRUE(fake.requests().empty());
  // "Evil" occurs only in the value of the refused header, so whatever is logged about the refusal
  // must not repeat that value.
  EXPECT_FALSE(logs.Contains("Evil"));
  // https goes anywhere; http is fine on loopback.
  client.Send(HttpRequest::Get("https://example.com/a"));
  client.Send(HttpRequest::Get("http://localhost:9/a"));
  client.Send(HttpRequest::Get("http://[::1]:9/a"));
  // Counts exactly the three sends above, because the refused ones never reached the fake.
  EXPECT_EQ(fake.requests().size(), 3u);
}

TEST_F(HttpRules, SecretHeaderValuesNeverReachALogLine) {
  LogCapture logs;
  client.Send(HttpRequest::PostJson("https://api.example.com/payment", "{}")
                  .Bearer("eyJ.secret-token")
                  .SecretHeader("X-Receipt", "receipt-7f3a9"));
  // Stands for any code that logs a secret by accident. It has to come after the sends, as a value
  // joins the redaction list when its request goes out.
  Debug::LogError("Error: Bearer eyJ.secret-token receipt-7f3a9");
  // One entry also means that sending the request logged nothing itself.
  ASSERT_EQ(logs.entries().size(), 1u);
  EXPECT_EQ(logs.entries()[0].text.find("secret-token"), std::string::npos);
  EXPECT_EQ(logs.entries()[0].text.find("receipt-7f3a9"), std::string::npos);
  EXPECT_TRUE(logs.Contains("[redacted]"));
  // The transport still gets the real values.
  EXPECT_EQ(*fake.requests().at(0).FindHeader("authorization"), "Bearer eyJ.secret-token");
}

// Both answers are ready in the same frame. The first callback destroys the owner of the second
// request, so the owner has to be checked right before each callback and not once for the whole
// batch.
TEST_F(HttpRules, OwnerDestroyedByAnEarlierCallbackOfTheSameFrameNeverHearsBack) {
  auto* first = SceneObject::Create("First");
  auto* second = SceneObject::Create("Second");
  fake.Queue("https://h/a", FakeReply::Json("a"));
  fake.Queue("https://h/b", FakeReply::Json("b"));
  client.Send(
      HttpRequest::Get("https://h/a"),
      [&](const HttpResult& r) {
        order.push_back(r.body);
        // Destroy would only take effect at the end of the frame, after the second callback had
        // already run.
        Object::DestroyImmediate(second);
      },
      first);
  HttpHandle b = client.Send(
      HttpRequest::Get("https://h/b"), [&](const HttpResult& r) { order.push_back(r.body); }, second);
  eng.Step(kFrame);
  EXPECT_EQ(order, std::vector<std::string>{"a"});
  EXPECT_TRUE(b.IsDone());
  // Aborted although its answer had arrived: losing the owner outweighs a finished transfer.
  EXPECT_EQ(b.result().failure, HttpFailure::Aborted);
}

TEST_F(HttpRules, CancelAndTeardownNeverCallBack) {
  // After(-1) keeps the request open, so it is still pending after a frame and there is something
  // left to cancel.
  fake.Queue("https://h/a", FakeReply::Json("a").After(-1));
  int calls = 0;
  HttpHandle h = client.Send(HttpRequest::Get("https://h/a"), [&](const HttpResult&) { ++calls; });
  eng.Step(kFrame);
  h.Cancel();
  EXPECT_TRUE(h.IsDone());
  EXPECT_EQ(h.result().failure, HttpFailure::Aborted);
  // The cancellation has reached the transport too, not only the handle.
  EXPECT_EQ(fake.pending(), 0u);

  // Declared outside the block so that it outlives the second engine. The handle shares the
  // request's state, which lets it read done and Aborted after its client has been destroyed.
  HttpHandle survivor;
  {
    Engine other;
    auto& c = other.System<HttpClient>();
    c.UseFakeBackend().SetFallback(FakeReply::Json("late").After(-1));
    survivor = c.Send(HttpRequest::Get("https://h/x"), [&](const HttpResult&) { ++calls; });
    other.Step(kFrame);
  }
  EXPECT_TRUE(survivor.IsDone());
  EXPECT_EQ(survivor.result().failure, HttpFailure::Aborted);
  survivor.Cancel();  // the client is gone: harmless
  // Both requests add to the same counter, so this covers the cancelled one and the one cut off by
  // teardown.
  EXPECT_EQ(calls, 0);
}

TEST_F(HttpRules, TimeOutsAndBackendComeFromTheSettings) {
  HttpTransferOptions defaults = client.options();
  EXPECT_EQ(defaults.connectTimeoutSeconds, 10.0);
  EXPECT_EQ(defaults.totalTimeoutSeconds, 30.0);
  EXPECT_TRUE(defaults.caBundle.empty());

  // Needs an engine of its own, since the fixture has already replaced its backend by hand. The
  // total time-out is written as the integer 7 and must still be read as a double.
  Engine configured(Settings(nlohmann::json::parse(
      R"({"net":{"connect_timeout_s":2.5,"total_timeout_s":7,"ca_bundle":"/etc/ca.pem","backend":"fake"}})")));
  auto& c = configured.System<HttpClient>();
  EXPECT_EQ(c.options().connectTimeoutSeconds, 2.5);
  EXPECT_EQ(c.options().totalTimeoutSeconds, 7.0);
  EXPECT_EQ(c.options().caBundle, "/etc/ca.pem");
  // The cast gives null for any other backend type, so this proves that the setting chose the
  // fake.
  EXPECT_NE(dynamic_cast<FakeHttpBackend*>(&c.backend()), nullptr);
}

}  // namespace
