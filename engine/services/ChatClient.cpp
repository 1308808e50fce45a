#include "engine/services/ChatClient.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/services/RedisChat.h"

namespace engine::services {

void ChatChannel::Add(std::string sender, std::string message) {
  senders.push_back(std::move(sender));
  messages.push_back(std::move(message));
  if (maxMessages > 0 && messages.size() > static_cast<size_t>(maxMessages)) {
    // The count is taken once, before either erase, because erasing messages changes its size.
    // Removing the same number from both vectors keeps them index-aligned: with a limit of 150 and
    // 151 entries, extra is 1 and the oldest pair goes.
    const auto extra = static_cast<std::ptrdiff_t>(messages.size() - static_cast<size_t>(maxMessages));
    senders.erase(senders.begin(), senders.begin() + extra);
    messages.erase(messages.begin(), messages.begin() + extra);
  }
}

// ---- Inbox

void ChatInbox::Push(ChatEvent event) {
  std::lock_guard lock(mutex_);
  events_.push_back(std::move(event));
}

std::deque<ChatEvent> ChatInbox::TakeAll() {
  std::lock_guard lock(mutex_);
  // The queue is swapped out under the lock and handled after it is released, so a transport can
  // go on pushing while listener callbacks run.
  return std::exchange(events_, {});
}

void ChatInbox::State(ChatState state) {
  ChatEvent e;
  e.kind = ChatEvent::Kind::State;
  e.state = state;
  Push(std::move(e));
}

void ChatInbox::Log(ChatDebugLevel level, std::string text) {
  ChatEvent e;
  e.kind = ChatEvent::Kind::Log;
  e.level = level;
  e.text = std::move(text);
  Push(std::move(e));
}

void ChatInbox::Drop(std::string reason, ChatDebugLevel level) {
  // The reason is queued ahead of Dropped so that DebugReturn gets it before OnDisconnected. Each
  // push locks separately, so another thread's event may land between the two.
  Log(level, std::move(reason));
  ChatEvent e;
  e.kind = ChatEvent::Kind::Dropped;
  Push(std::move(e));
}

// ---- Client

ChatClient::ChatClient(ChatListener& listener, ChatProtocol protocol, std::unique_ptr<ChatTransport> transport)
    : listener_(listener),
      protocol_(protocol),
      transport_(std::move(transport)),
      inbox_(std::make_shared<ChatInbox>()) {}

ChatClient::~ChatClient() {
  if (transport_) transport_->Disconnect();
}

bool ChatClient::Connect(const std::string& appId, const std::string& appVersion, const std::string& userId) {
  if (state_ != ChatState::Uninitialized && state_ != ChatState::Disconnected) return false;
  if (!transport_) return false;
  userId_ = userId;
  // Subscriptions do not carry over to a new connection. Pointers obtained from TryGetChannel end
  // here.
  channels_.clear();
  // Set before the transport starts, and reported from inside this call; what the transport
  // answers waits in the inbox for Service.
  SetState(ChatState::Connecting);
  transport_->Connect(ChatConnectRequest{appId, appVersion, userId}, inbox_);
  return true;
}

bool ChatClient::Subscribe(const std::string& channel, int32_t messagesFromHistory, int32_t lastMessageId) {
  (void)lastMessageId;
  if (!CanChat() || channel.empty()) return false;
  transport_->Subscribe(channel, messagesFromHistory);
  return true;
}

bool ChatClient::Unsubscribe(const std::string& channel) {
  // The map is filled when the Subscribed event is applied, so a channel whose subscription is
  // still unanswered gives false here.
  if (!CanChat() || channels_.find(channel) == channels_.end()) return false;
  transport_->Unsubscribe(channel);
  return true;
}

bool ChatClient::SetOnlineStatus(int32_t status) {
  if (!CanChat()) return false;
  onlineStatus_ = status;
  return true;
}

bool ChatClient::PublishMessage(const std::string& channel, const std::string& text, bool forwardAsWebhook) {
  (void)forwardAsWebhook;
  if (!CanChat() || channel.empty()) return false;
  transport_->Publish(channel, text);
  return true;
}

const ChatChannel* ChatClient::TryGetChannel(const std::string& name) const {
  auto it = channels_.find(name);
  // Map nodes do not move, so the pointer survives other channels coming and going; it ends when
  // this channel is unsubscribed or Connect clears the map.
  return it == channels_.end() ? nullptr : &it->second;
}

void ChatClient::Disconnect() {
  if (transport_) transport_->Disconnect();
  inbox_->TakeAll();  // what was on its way is dropped with the connection the caller ended
  // Assigned directly rather than through SetState, so a disconnect the caller asked for triggers
  // no listener call.
  if (state_ != ChatState::Uninitialized) state_ = ChatState::Disconnected;
  onlineStatus_ = ChatUserStatus::Offline;
}

void ChatClient::Service() {
  std::deque<ChatEvent> events = inbox_->TakeAll();
  for (ChatEvent& e : events) Apply(e);
}

void ChatClient::SetState(ChatState state) {
  if (state_ == state) return;
  // Stored before the callback, so a listener that reads state() or CanChat() sees the new value.
  state_ = state;
  listener_.OnChatStateChange(state);
}

void ChatClient::Apply(ChatEvent& e) {
  switch (e.kind) {
    case ChatEvent::Kind::State:
      SetState(e.state);
      break;
    case ChatEvent::Kind::Connected:
      // The state comes first so that CanChat() is already true in OnConnected and the listener
      // can subscribe from there.
      SetState(ChatState::ConnectedToFrontEnd);
      listener_.OnConnected();
      break;
    case ChatEvent::Kind::Subscribed: {
      if (e.ok) {
        ChatChannel& channel = channels_[e.channel];
        channel.name = e.channel;
        channel.maxMessages = MessageLimit;
        // A repeated subscription replaces the old contents with the new history instead of
        // appending duplicates.
        channel.senders.clear();
        channel.messages.clear();
        for (ChatMessage& m : e.messages) channel.Add(std::move(m.sender), std::move(m.text));
      }
      listener_.OnSubscribed({e.channel}, {e.ok});
      break;
    }
    case ChatEvent::Kind::Unsubscribed:
      if (channels_.erase(e.channel) == 0) break;
      listener_.OnUnsubscribed({e.channel});
      break;
    case ChatEvent::Kind::Messages: {
      auto it = channels_.find(e.channel);
      if (it == channels_.end() || e.messages.empty()) break;  // unsubscribed meanwhile
      std::vector<std::string> senders;
      std::vector<std::string> texts;
      for (ChatMessage& m : e.messages) {
        // Copied first, because Add takes the originals by move. The listener gets the whole batch
        // even when the channel's limit trims part of it.
        senders.push_back(m.sender);
        texts.push_back(m.text);
        it->second.Add(std::move(m.sender), std::move(m.text));
      }
      listener_.OnGetMessages(e.channel, senders, texts);
      break;
    }
    case ChatEvent::Kind::Log:
      listener_.DebugReturn(e.level, e.text);
      break;
    case ChatEvent::Kind::Dropped:
      // A drop that arrives when the client is already disconnected is not reported again.
      if (state_ == ChatState::Disconnected) break;
      onlineStatus_ = ChatUserStatus::Offline;
      SetState(ChatState::Disconnected);
      listener_.OnDisconnected();
      break;
  }
}

// ---- The default service

namespace {

// No broker configured: every connection is lost at once, with the reason.
class NoChatTransport final : public ChatTransport {
 public:
  void Connect(const ChatConnectRequest&, std::shared_ptr<ChatInbox> inbox) override {
    // Not an error: a build or test without a chat simply has none.
    inbox->Drop("chat: no broker is configured (chat.url)", ChatDebugLevel::Warning);
  }
  // The client never reaches ConnectedToFrontEnd on this transport, so its CanChat() check stops
  // these calls earlier.
  void Subscribe(const std::string&, int32_t) override {}
  void Unsubscribe(const std::string&) override {}
  void Publish(const std::string&, const std::string&) override {}
  void Disconnect() override {}
};

class NoChatService final : public ChatService {
 public:
  std::unique_ptr<ChatTransport> MakeTransport() override { return std::make_unique<NoChatTransport>(); }
};

}  // namespace

std::shared_ptr<ChatService> ChatService::MakeDefault(Engine& engine) {
  const Settings& settings = engine.settings();
  const std::string url = settings.GetString("chat.url");
  if (url.empty()) return std::make_shared<NoChatService>();
  RedisChatOptions options;
  options.url = url;
  options.user = settings.GetString("chat.user", std::string(RedisChatOptions::kDefaultUser));
  options.password = settings.GetString("chat.password");
  return std::make_shared<RedisChatService>(std::move(options));
}

}  // namespace engine::services
