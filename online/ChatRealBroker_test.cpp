// The chat client on a real broker (redis-server started by the test): history in order, a publish
// reaching every subscriber with its sender id, the 150-message cap, a refused password and a lost
// broker. Waits poll the clients until a deadline; the outcome, not the time, is what is checked.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/ChatClient.h"
#include "engine/services/RedisChat.h"
#include "testing/ChatBrokerHost.h"
#include "tools/devserver/ChatBroker.h"

namespace {

using namespace engine::services;
using kelvaris::devserver::ChatBroker;
using kelvaris::testing::ChatBrokerHost;

// Records the errors, subscribed channels and disconnects that the tests check; the other
// callbacks do nothing.
struct Listener final : ChatListener {
  std::vector<std::string> errors;
  std::vector<std::string> subscribed;
  int disconnects = 0;
  void DebugReturn(ChatDebugLevel level, const std::string& message) override {
    // Lower levels are dropped, so an empty list means that no error was reported.
    if (level == ChatDebugLevel::Error) errors.push_back(message);
  }
  void OnDisconnected() override { ++disconnects; }
  void OnConnected() override {}
  void OnChatStateChange(ChatState) override {}
  void OnGetMessages(const std::string&, const std::vector<std::string>&, const std::vector<std::string>&) override {}
  void OnPrivateMessage(const std::string&, const std::string&, const std::string&) override {}
  void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>&) override {
    // The per-channel results are ignored; the tests take a non-empty list as the sign that the
    // subscription was answered.
    subscribed.insert(subscribed.end(), channels.begin(), channels.end());
  }
  void OnUnsubscribed(const std::vector<std::string>&) override {}
  void OnStatusUpdate(const std::string&, int32_t, bool, const std::string&) override {}
  void OnUserSubscribed(const std::string&, const std::string&) override {}
  void OnUserUnsubscribed(const std::string&, const std::string&) override {}
};

// One chat user with its own service and listener. The client is declared last, so it is built
// after the two objects it depends on and destroyed before them.
struct Peer {
  Listener listener;
  RedisChatService service;
  std::unique_ptr<ChatClient> client;
  Peer(const RedisChatOptions& options, const std::string& uid)
      : service(options), client(service.CreateClient(listener)) {
    // This only starts the connection; the tests then wait through Until for CanChat or for a
    // state.
    client->Connect("app", "1.0", uid);
  }
  size_t Count(const std::string& channel) const {
    // A channel the client does not know counts as 0 messages, so Count can be polled before the
    // subscription is answered.
    const ChatChannel* c = client->TryGetChannel(channel);
    return c ? c->messages.size() : 0;
  }
};

// Serves the peers until done or 10 s have passed.
bool Until(std::vector<Peer*> peers, const std::function<bool()>& done) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (std::chrono::steady_clock::now() < end) {
    // All given peers are served before done is tested, so the condition sees what this pass
    // delivered.
    for (Peer* p : peers) p->client->Service();
    if (done()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return false;
}

class ChatRealBroker : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes gtest skip the test body, so no test runs against a broker that
  // did not start.
  void SetUp() override { ASSERT_TRUE(host.ok()) << host.error(); }
  ChatBrokerHost host;
};

TEST_F(ChatRealBroker, HistoryInOrderThenEveryPublishReachesBothWithItsSender) {
  // Writes the history directly to the stream, before any client exists. The "*" lets Redis assign
  // rising ids, so stream order is the order of these commands.
  const auto seeded = ChatBroker::Session(
      host.url(), {{"AUTH", host.broker().user(), host.password()},
                   {"XADD", "chat:EN_CH.1", "*", "sender", "9", "text", "one"},
                   {"XADD", "chat:EN_CH.1", "*", "sender", "9", "text", "two"},
                   {"XADD", "chat:EN_CH.1", "*", "sender", "8", "text", "three"}});
  // One reply is expected for each of the four commands, AUTH included.
  ASSERT_EQ(seeded.size(), 4u);

  Peer a(host.ClientOptions(), "1");
  Peer b(host.ClientOptions(), "2");
  ASSERT_TRUE(Until({&a, &b}, [&] { return a.client->CanChat() && b.client->CanChat(); }));
  // The second argument limits the history: of three seeded messages, a asks for up to 10 and gets
  // all, while b asks for 2 and gets the newest two, still oldest first.
  a.client->Subscribe("EN_CH.1", 10, -1);
  b.client->Subscribe("EN_CH.1", 2, -1);
  ASSERT_TRUE(Until({&a, &b}, [&] { return !a.listener.subscribed.empty() && !b.listener.subscribed.empty(); }));
  EXPECT_EQ(a.client->TryGetChannel("EN_CH.1")->messages, (std::vector<std::string>{"one", "two", "three"}));
  EXPECT_EQ(a.client->TryGetChannel("EN_CH.1")->senders, (std::vector<std::string>{"9", "9", "8"}));
  EXPECT_EQ(b.client->TryGetChannel("EN_CH.1")->messages, (std::vector<std::string>{"two", "three"}));

  // Both readers are blocked when the publish goes out.
  std::this_thread::sleep_for(std::chrono::milliseconds(60));
  a.client->PublishMessage("EN_CH.1", "hello");
  // The counts start from the different histories: 3 + 1 for a and 2 + 1 for b. The publisher is
  // expected to receive its own message too.
  ASSERT_TRUE(Until({&a, &b}, [&] { return a.Count("EN_CH.1") == 4 && b.Count("EN_CH.1") == 3; }));
  for (Peer* p : {&a, &b}) {
    EXPECT_EQ(p->client->TryGetChannel("EN_CH.1")->messages.back(), "hello");
    EXPECT_EQ(p->client->TryGetChannel("EN_CH.1")->senders.back(), "1");
  }
  // gtest evaluates the streamed part only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(a.listener.errors.empty()) << a.listener.errors.front();
}

TEST_F(ChatRealBroker, TheChannelKeepsTheNewest150) {
  Peer a(host.ClientOptions(), "1");
  ASSERT_TRUE(Until({&a}, [&] { return a.client->CanChat(); }));
  a.client->Subscribe("EN_CH.2", 0, -1);
  ASSERT_TRUE(Until({&a}, [&] { return !a.listener.subscribed.empty(); }));
  // Sends "0" to "150", one more than the cap, so exactly the oldest message has to go.
  for (int i = 0; i < 151; ++i) a.client->PublishMessage("EN_CH.2", std::to_string(i));
  ASSERT_TRUE(Until({&a}, [&] {
    const ChatChannel* c = a.client->TryGetChannel("EN_CH.2");
    // Waits for the last text rather than for a count, because the count already reaches 150 with
    // "149", before anything has been dropped.
    return c && !c->messages.empty() && c->messages.back() == "150";
  }));
  EXPECT_EQ(a.Count("EN_CH.2"), 150u);
  // With "0" dropped, the newest 150 run from "1" to "150".
  EXPECT_EQ(a.client->TryGetChannel("EN_CH.2")->messages.front(), "1");
  const auto len = ChatBroker::Session(host.url(), {{"AUTH", host.broker().user(), host.password()},
                                                    {"XREVRANGE", "chat:EN_CH.2", "+", "-"}});
  // Index 0 holds the reply to AUTH, index 1 the reply to XREVRANGE over the whole stream.
  EXPECT_EQ(len[1], "ARRAY 150") << "the oldest is gone from the broker too";
}

TEST_F(ChatRealBroker, AWrongPasswordIsRefusedAndAKilledBrokerDisconnects) {
  Peer wrong(host.ClientOptions("not-the-password"), "1");
  ASSERT_TRUE(Until({&wrong}, [&] { return wrong.client->state() == ChatState::Disconnected; }));
  // An ASSERT, because the next lines call front() and need at least one error.
  ASSERT_FALSE(wrong.listener.errors.empty());
  EXPECT_NE(wrong.listener.errors.front().find("refused"), std::string::npos) << wrong.listener.errors.front();
  // The error text may reach a log, so the password must not appear in it.
  EXPECT_EQ(wrong.listener.errors.front().find("not-the-password"), std::string::npos);

  Peer a(host.ClientOptions(), "1");
  ASSERT_TRUE(Until({&a}, [&] { return a.client->CanChat(); }));
  a.client->Subscribe("EN_CH.1", 0, -1);
  ASSERT_TRUE(Until({&a}, [&] { return !a.listener.subscribed.empty(); }));
  // The broker is killed only after the subscription is answered, so this covers the loss of a
  // working connection, not a failed connect.
  host.broker().Kill();
  ASSERT_TRUE(Until({&a}, [&] { return a.client->state() == ChatState::Disconnected; }));
  // Losing the broker must be reported once, not once for each thing that fails.
  EXPECT_EQ(a.listener.disconnects, 1);
}

}  // namespace
