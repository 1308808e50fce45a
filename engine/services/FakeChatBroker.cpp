/*
 * Runs a chat broker in memory, without sockets or threads. The broker and the transports it makes
 * share one Core, which holds the channel histories and the list of connected transports. A
 * published message is added to the history, then offered to each connected transport, which
 * queues it in its client's inbox if it is subscribed. Core has no lock, so all calls must come
 * from one thread.
 */
#include "engine/services/FakeChatBroker.h"

#include <algorithm>
#include <set>
#include <utility>

namespace engine::services {

namespace {
class FakeChatTransport;
}

// Shared ownership lets a transport outlive the broker; owner is then null and Connect skips the
// broker's counters and refusal flag. The entries in clients are plain pointers, which each
// transport removes itself in Disconnect.
struct FakeChatBroker::Core {
  FakeChatBroker* owner = nullptr;
  std::map<std::string, std::deque<ChatMessage>> channels;
  std::vector<FakeChatTransport*> clients;  // connected ones

  void Publish(const std::string& channel, const std::string& sender, const std::string& text);
};

namespace {

class FakeChatTransport final : public ChatTransport {
 public:
  explicit FakeChatTransport(std::shared_ptr<FakeChatBroker::Core> core) : core_(std::move(core)) {}
  // Takes this object off the client list, which would otherwise keep a dangling pointer.
  ~FakeChatTransport() override { Disconnect(); }

  void Connect(const ChatConnectRequest& request, std::shared_ptr<ChatInbox> inbox) override {
    inbox_ = std::move(inbox);
    userId_ = request.userId;
    if (core_->owner) {
      core_->owner->lastConnect = request;
      ++core_->owner->connections;
      // Returns before joining the client list, so Connected() stays false and later requests do
      // nothing.
      if (core_->owner->refuseConnections) {
        inbox_->Drop("chat: the broker refused the connection");
        return;
      }
    }
    inbox_->State(ChatState::Authenticating);
    ChatEvent e;
    e.kind = ChatEvent::Kind::Connected;
    inbox_->Push(std::move(e));
    core_->clients.push_back(this);
  }

  void Subscribe(const std::string& channel, int32_t history) override {
    if (!Connected()) return;
    subscribed_.insert(channel);
    ChatEvent e;
    e.kind = ChatEvent::Kind::Subscribed;
    e.channel = channel;
    const std::deque<ChatMessage>& kept = core_->channels[channel];
    // The sign is tested before the cast, since a negative number would become a huge size. With
    // 150 kept, -1 gives 150 and 10 gives the newest 10; with 1 kept, 10 gives 1.
    const size_t n = history < 0 ? kept.size() : std::min(kept.size(), static_cast<size_t>(history));
    e.messages.assign(kept.end() - static_cast<std::ptrdiff_t>(n), kept.end());
    inbox_->Push(std::move(e));
  }

  void Unsubscribe(const std::string& channel) override {
    if (!Connected() || subscribed_.erase(channel) == 0) return;
    ChatEvent e;
    e.kind = ChatEvent::Kind::Unsubscribed;
    e.channel = channel;
    inbox_->Push(std::move(e));
  }

  void Publish(const std::string& channel, const std::string& text) override {
    if (Connected()) core_->Publish(channel, userId_, text);
  }

  void Disconnect() override {
    auto& list = core_->clients;
    // Does nothing when this transport is not listed, so repeated calls are fine. The inbox is
    // kept, and Drop relies on that to report the loss afterwards.
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    subscribed_.clear();
  }

  // The broker drops this client.
  void Drop() {
    Disconnect();
    if (inbox_) inbox_->Drop("chat: the connection to the broker was lost");
  }

  void Deliver(const std::string& channel, const ChatMessage& message) {
    if (subscribed_.count(channel) == 0) return;
    ChatEvent e;
    e.kind = ChatEvent::Kind::Messages;
    e.channel = channel;
    e.messages.push_back(message);
    inbox_->Push(std::move(e));
  }

 private:
  bool Connected() const {
    return std::find(core_->clients.begin(), core_->clients.end(), this) != core_->clients.end();
  }

  std::shared_ptr<FakeChatBroker::Core> core_;
  std::shared_ptr<ChatInbox> inbox_;
  std::string userId_;
  std::set<std::string> subscribed_;
};

}  // namespace

void FakeChatBroker::Core::Publish(const std::string& channel, const std::string& sender, const std::string& text) {
  std::deque<ChatMessage>& kept = channels[channel];
  kept.push_back(ChatMessage{sender, text});
  while (kept.size() > kHistoryLimit) kept.pop_front();
  const std::vector<FakeChatTransport*> listeners = clients;
  for (FakeChatTransport* client : listeners) client->Deliver(channel, kept.back());
}

FakeChatBroker::FakeChatBroker() : core_(std::make_shared<Core>()) { core_->owner = this; }

FakeChatBroker::~FakeChatBroker() { core_->owner = nullptr; }

std::unique_ptr<ChatTransport> FakeChatBroker::MakeTransport() { return std::make_unique<FakeChatTransport>(core_); }

void FakeChatBroker::DropAll() {
  // Iterates over a copy because each Drop erases its transport from the original list.
  const std::vector<FakeChatTransport*> listeners = core_->clients;
  for (FakeChatTransport* client : listeners) client->Drop();
}

std::vector<ChatMessage> FakeChatBroker::History(const std::string& channel) const {
  auto it = core_->channels.find(channel);
  // Looks up without creating, so asking for an unknown channel leaves no empty entry behind.
  if (it == core_->channels.end()) return {};
  return {it->second.begin(), it->second.end()};
}

void FakeChatBroker::Publish(const std::string& channel, const std::string& sender, const std::string& text) {
  core_->Publish(channel, sender, text);
}

int32_t FakeChatBroker::connectedClients() const { return static_cast<int32_t>(core_->clients.size()); }

}  // namespace engine::services
