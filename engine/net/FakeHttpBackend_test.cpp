/*
 * Drives the scripted backend through a real HttpClient and Engine, so the answers travel the same
 * path as in the program. The fixture swaps in the fake, Send notes each callback in seen, and
 * eng.Step runs the pump that delivers the answers. The tests cover choice of reply, delays
 * counted in frames, and failures without a status.
 */
#include "engine/net/FakeHttpBackend.h"

#include <gtest/gtest.h>

#include "engine/net/HttpClient.h"

using namespace engine;
using namespace engine::net;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class FakeBackend : public ::testing::Test {
 protected:
  // Declared before eng, so it is destroyed after the engine and the client whose callbacks write
  // to it.
  std::vector<std::string> seen;
  Engine eng;
  HttpClient& client = eng.System<HttpClient>();
  // Refers to the backend the client owns; replacing that backend would leave it dangling.
  FakeHttpBackend& fake = client.UseFakeBackend();

  // Without a tag the callback records status and body, as in "200:one"; with one it records just
  // the tag, for tests about order.
  HttpHandle Send(const std::string& url, const std::string& tag = {}) {
    return client.Send(HttpRequest::Get(url), [this, tag](const HttpResult& r) {
      seen.push_back(tag.empty() ? r.StatusText() + ":" + r.body : tag);
    });
  }
};

TEST_F(FakeBackend, AnswersQueuedPerUrlInOrderThenTheFallback) {
  fake.Queue("https://cdn/spec.json", FakeReply::Json("one"));
  fake.Queue("https://cdn/spec.json", FakeReply::Status(500, "two"));
  fake.Queue("https://api/get", FakeReply::Json("by path"));
  Send("https://cdn/spec.json");
  Send("https://cdn/spec.json");
  Send("https://cdn/spec.json");
  Send("https://api/get?a=1&b=2");  // the queue of the URL without its query
  EXPECT_TRUE(seen.empty());        // answers come with the frame, never inside Send
  eng.Step(kFrame);
  // The third request finds its queue used up and gets the 404 fallback with an empty body.
  EXPECT_EQ(seen, (std::vector<std::string>{"200:one", "500:two", "404:", "200:by path"}));
  ASSERT_EQ(fake.requests().size(), 4u);
  EXPECT_EQ(fake.requests()[3].url, "https://api/get?a=1&b=2");
  EXPECT_EQ(fake.RequestCount("https://cdn/spec.json"), 3u);
  EXPECT_EQ(fake.queued(), 0u);
}

TEST_F(FakeBackend, DelaysInFramesSetTheCompletionOrder) {
  // The first two steps count 2 down to 0, and the third delivers.
  fake.Queue("https://h/slow", FakeReply::Json("").After(2));
  fake.Queue("https://h/fast", FakeReply::Json(""));
  Send("https://h/slow", "slow");
  Send("https://h/fast", "fast");
  eng.Step(kFrame);
  EXPECT_EQ(seen, std::vector<std::string>{"fast"});
  eng.Step(kFrame);
  EXPECT_EQ(seen.size(), 1u);
  eng.Step(kFrame);
  EXPECT_EQ(seen, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(FakeBackend, NetworkFailuresAndOfflineHaveNoStatus) {
  fake.Queue("https://h/t", FakeReply::NetworkFailure(HttpFailure::Timeout, "Operation timed out"));
  HttpHandle t = Send("https://h/t");
  fake.SetOffline(true);
  fake.Queue("https://h/o", FakeReply::Json("never"));
  // The reply queued for this URL is passed over because the backend is offline when the request
  // starts.
  HttpHandle o = Send("https://h/o");
  eng.Step(kFrame);
  EXPECT_EQ(t.result().failure, HttpFailure::Timeout);
  EXPECT_EQ(t.result().error, "Operation timed out");
  EXPECT_EQ(o.result().failure, HttpFailure::Connect);
  for (const HttpHandle* h : {&t, &o}) {
    EXPECT_TRUE(h->result().networkError);
    EXPECT_EQ(h->result().status, 0);
    EXPECT_TRUE(h->result().body.empty());
  }
  EXPECT_EQ(fake.requests().size(), 2u);  // both reached the transport
  EXPECT_EQ(fake.queued(), 1u);           // offline leaves the queue alone
}

}  // namespace
