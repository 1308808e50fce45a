// The chat client over the in-process broker: events reach the listener only in Service, channels keep
// their history capped, and a refused or lost connection ends in Disconnected.
#include "engine/services/ChatClient.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/FakeChatBroker.h"
#include "engine/services/RedisChat.h"

namespace {

using namespace engine::services;

// Flattens callbacks into strings so that a test can compare order and content together: "hi" from
// user 1 on EN_CH.1 becomes "message EN_CH.1 1 hi". State changes are kept apart in states, and
// only Error-level messages reach errors, so warnings do not count there.
struct RecordingListener final : ChatListener {
  std::vector<std::string> calls;
  std::vector<ChatState> states;
  std::vector<std::string> errors;
  void DebugReturn(ChatDebugLevel level, const std::string& message) override {
    if (level == ChatDebugLevel::Error) errors.push_back(message);
  }
  void OnDisconnected() override { calls.push_back("disconnected"); }
  void OnConnected() override { calls.push_back("connected"); }
  void OnChatStateChange(ChatState state) override { states.push_back(state); }
  void OnGetMessages(const std::string& channel, const std::vector<std::string>& senders,
                     const std::vector<std::string>& messages) override {
    for (size_t i = 0; i < messages.size(); ++i) calls.push_back("message " + channel + " " + senders[i] + " " + messages[i]);
  }
  void OnPrivateMessage(const std::string&, const std::string&, const std::string&) override {}
  void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) override {
    for (size_t i = 0; i < channels.size(); ++i) calls.push_back("subscribed " + channels[i] + (results[i] ? "" : " failed"));
  }
  void OnUnsubscribed(const std::vector<std::string>& channels) override {
    for (const auto& c : channels) calls.push_back("unsubscribed " + c);
  }
  void OnStatusUpdate(const std::string&, int32_t, bool, const std::string&) override {}
  void OnUserSubscribed(const std::string&, const std::string&) override {}
  void OnUserUnsubscribed(const std::string&, const std::string&) override {}
};

// The listener is declared before the client because the client keeps a reference to it: it is
// built first and destroyed last. Connect runs in the constructor, but its outcome shows only
// after the test calls Service.
struct Peer {
  RecordingListener listener;
  std::unique_ptr<ChatClient> client;
  Peer(ChatService& service, const std::string& uid) : client(service.CreateClient(listener)) {
    client->Connect("app", "1.0", uid);
  }
};

TEST(ChatClient, TwoClientsShareAChannelAndEventsWaitForService) {
  FakeChatBroker broker;
  // No client is connected yet, so this message exists only as broker history.
  broker.Publish("EN_CH.1", "9", "old");
  Peer a(broker, "1");
  Peer b(broker, "2");
  // The broker has already queued its answer during Connect, yet the state stays at Connecting
  // until Service applies it.
  EXPECT_EQ(a.client->state(), ChatState::Connecting);
  EXPECT_TRUE(a.listener.calls.empty()) << "nothing before Service";
  a.client->Service();
  b.client->Service();
  ASSERT_TRUE(a.client->CanChat());
  // Both peers connected in their constructors, so the broker's last request is the one from b.
  EXPECT_EQ(broker.lastConnect.userId, "2");
  EXPECT_EQ(broker.lastConnect.appVersion, "1.0");
  EXPECT_FALSE(a.client->PublishMessage("", "x")) << "no channel";

  // Ten messages are asked for and one is stored, so a gets one; b asks for zero and starts empty.
  a.client->Subscribe("EN_CH.1", 10, -1);
  b.client->Subscribe("EN_CH.1", 0, -1);
  a.client->Service();
  b.client->Service();
  EXPECT_EQ(a.client->TryGetChannel("EN_CH.1")->messages, std::vector<std::string>{"old"});
  EXPECT_EQ(b.client->TryGetChannel("EN_CH.1")->messageCount(), 0) << "no history asked";

  // The publisher is a subscriber too and gets its own message back through the broker, which is
  // why the loop expects the same last call from both peers.
  a.client->PublishMessage("EN_CH.1", "hi");
  a.client->Service();
  b.client->Service();
  for (Peer* p : {&a, &b}) {
    EXPECT_EQ(p->listener.calls.back(), "message EN_CH.1 1 hi");
    const ChatChannel* channel = nullptr;
    ASSERT_TRUE(p->client->TryGetChannel("EN_CH.1", channel));
    EXPECT_EQ(channel->senders.back(), "1") << "aligned with the messages";
  }
  EXPECT_EQ(a.client->TryGetChannel("EN_CH.2"), nullptr);

  a.client->Unsubscribe("EN_CH.1");
  a.client->Service();
  EXPECT_EQ(a.listener.calls.back(), "unsubscribed EN_CH.1");
  EXPECT_EQ(a.client->TryGetChannel("EN_CH.1"), nullptr);
}

TEST(ChatClient, HistoryAndChannelsKeepTheNewest150) {
  FakeChatBroker broker;
  // Publishes "0" to "150", which is 151 messages; the broker drops "0" and keeps "1" to "150".
  for (int i = 0; i < 151; ++i) broker.Publish("c", "9", std::to_string(i));
  ASSERT_EQ(broker.History("c").size(), 150u);
  EXPECT_EQ(broker.History("c").front().text, "1");

  Peer a(broker, "1");
  a.client->Service();
  // A negative history asks for everything the broker holds, here exactly the channel's own limit
  // of 150.
  a.client->Subscribe("c", -1);
  a.client->Service();
  EXPECT_EQ(a.client->TryGetChannel("c")->messageCount(), 150);
  // The 151st entry pushes "1" out of the client's channel as well, so its front moves to "2"
  // while the count stays at 150.
  broker.Publish("c", "9", "new");
  a.client->Service();
  const ChatChannel* c = a.client->TryGetChannel("c");
  EXPECT_EQ(c->messageCount(), 150);
  EXPECT_EQ(c->messages.front(), "2");
  EXPECT_EQ(c->messages.back(), "new");
}

TEST(ChatClient, RefusedAndDroppedConnectionsEndDisconnected) {
  FakeChatBroker broker;
  broker.refuseConnections = true;
  Peer a(broker, "1");
  a.client->Service();
  EXPECT_EQ(a.client->state(), ChatState::Disconnected);
  EXPECT_EQ(a.listener.states.back(), ChatState::Disconnected);
  EXPECT_EQ(static_cast<int>(ChatState::Disconnected), 11);
  // Checked before the second connection, so the single error is the refusal reason; DropAll adds
  // another one later.
  ASSERT_EQ(a.listener.errors.size(), 1u);

  broker.refuseConnections = false;
  EXPECT_TRUE(a.client->Connect("app", "1.0", "1")) << "a disconnected client may connect again";
  a.client->Service();
  EXPECT_TRUE(a.client->CanChat());
  // The loss is only queued here. The client still believes it is connected until the next
  // Service.
  broker.DropAll();
  a.client->Service();
  EXPECT_EQ(a.client->state(), ChatState::Disconnected);
  EXPECT_EQ(a.listener.calls.back(), "disconnected");
  EXPECT_FALSE(a.client->PublishMessage("c", "x"));
}

// Each row pairs a url with whether ParseChatUrl should accept it. Accepted are a unix socket path
// and a loopback host with an explicit port; remote hosts, embedded credentials, a missing port,
// ports 0 and 99999, an empty socket path and other schemes must give no value.
TEST(ChatClient, OnlyLocalBrokerAddressesAreAccepted) {
  struct Case {
    const char* url;
    bool ok;
  };
  const Case cases[] = {
      {"unix:/tmp/chat.sock", true},          {"redis://127.0.0.1:6400", true},
      {"redis://localhost:6400/", true},      {"redis://10.0.0.5:6379", false},
      {"redis://chat.example.com:6379", false}, {"redis://u:pw@127.0.0.1:6379", false},
      {"redis://127.0.0.1:0", false},         {"redis://127.0.0.1:99999", false},
      {"redis://127.0.0.1", false},           {"unix:", false},
      {"http://127.0.0.1:6379", false},       {"", false},
  };
  for (const Case& c : cases) {
    std::string why;
    // The parser's reason is printed with the url, so a failing row can be identified without a
    // debugger.
    EXPECT_EQ(ParseChatUrl(c.url, &why).has_value(), c.ok) << c.url << ": " << why;
  }
  // The name localhost comes back as the numeric loopback address.
  EXPECT_EQ(ParseChatUrl("redis://localhost:7000")->host, "127.0.0.1");
}

TEST(ChatClient, ARefusedAddressEndsDisconnectedWithTheReasonLogged) {
  RedisChatOptions options;
  options.url = "redis://192.0.2.1:6379";
  RedisChatService service(options);
  RecordingListener listener;
  auto client = service.CreateClient(listener);
  client->Connect("app", "1.0", "1");
  // This transport may answer from its own thread, so the test polls instead of expecting the
  // result at the first Service. With 200 rounds of 5 ms it gives up after roughly a second, and
  // it stops as soon as the state is Disconnected.
  for (int i = 0; i < 200 && client->state() != ChatState::Disconnected; ++i) {
    client->Service();
    if (client->state() != ChatState::Disconnected) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(client->state(), ChatState::Disconnected);
  // An assertion rather than an expectation, because front() on an empty vector on the next line
  // would be undefined.
  ASSERT_FALSE(listener.errors.empty());
  EXPECT_NE(listener.errors.front().find("loopback"), std::string::npos) << listener.errors.front();
}

}  // namespace
