#pragma once
// The world-chat service client: named channels with their recent history, publish, and a listener
// called back on the main thread.
//
// The transport (an in-process broker, a Redis server) works on its own and queues what happens into
// the client's inbox, from any thread; Service, called once per frame on the main thread, applies the
// queued events to the channels and calls the listener. So the listener never runs on another thread
// and never inside a call it made (connect, subscribe, publish answer at the next Service).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::services {

// The chat protocol's connection states, in its numbering (11 is Disconnected).
enum class ChatState : int32_t {
  Uninitialized = 0,
  Connecting = 1,
  Authenticating = 3,
  ConnectedToFrontEnd = 7,
  Disconnecting = 10,
  Disconnected = 11,
};

// Levels of the client's own messages to DebugReturn.
enum class ChatDebugLevel : int32_t { Off = 0, Error = 1, Warning = 2, Info = 3 };

enum class ChatProtocol : int32_t { Udp = 0, Tcp = 1 };

namespace ChatUserStatus {
inline constexpr int32_t Offline = 0;
inline constexpr int32_t Invisible = 1;
inline constexpr int32_t Online = 2;
}  // namespace ChatUserStatus

class ChatListener {
 public:
  virtual ~ChatListener() = default;
  virtual void DebugReturn(ChatDebugLevel level, const std::string& message) = 0;
  virtual void OnDisconnected() = 0;
  virtual void OnConnected() = 0;
  virtual void OnChatStateChange(ChatState state) = 0;
  virtual void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                             const std::vector<std::string>& messages) = 0;
  virtual void OnPrivateMessage(const std::string& sender, const std::string& message,
                                const std::string& channelName) = 0;
  virtual void OnSubscribed(const std::vector<std::string>& channels, const std::vector<bool>& results) = 0;
  virtual void OnUnsubscribed(const std::vector<std::string>& channels) = 0;
  virtual void OnStatusUpdate(const std::string& user, int32_t status, bool gotMessage,
                              const std::string& message) = 0;
  virtual void OnUserSubscribed(const std::string& channel, const std::string& user) = 0;
  virtual void OnUserUnsubscribed(const std::string& channel, const std::string& user) = 0;
};

// A channel as the client holds it: messages and their senders, index-aligned, oldest first.
struct ChatChannel {
  std::string name;
  std::vector<std::string> senders;
  std::vector<std::string> messages;
  int32_t maxMessages = 0;  // 0: no limit

  int32_t messageCount() const { return static_cast<int32_t>(messages.size()); }
  // Appends and drops the oldest beyond maxMessages.
  void Add(std::string sender, std::string message);
};

struct ChatMessage {
  std::string sender;
  std::string text;
};

// What a transport reports, queued for the main thread.
struct ChatEvent {
  enum class Kind { State, Connected, Subscribed, Unsubscribed, Messages, Log, Dropped };
  Kind kind = Kind::Log;
  ChatState state = ChatState::Uninitialized;  // State
  std::string channel;                         // Subscribed, Unsubscribed, Messages
  bool ok = true;                              // Subscribed
  std::vector<ChatMessage> messages;           // Subscribed (history), Messages
  ChatDebugLevel level = ChatDebugLevel::Info; // Log
  std::string text;                            // Log
};

// The queue between a transport's thread and the main thread. Shared, so a transport may outlive
// its client for the moment it takes to stop.
class ChatInbox {
 public:
  void Push(ChatEvent event);
  std::deque<ChatEvent> TakeAll();

  // The usual reports in one call each.
  void State(ChatState state);
  void Log(ChatDebugLevel level, std::string text);
  // A failed connection or a lost one: the error, then the state Disconnected.
  void Drop(std::string reason, ChatDebugLevel level = ChatDebugLevel::Error);

 private:
  std::mutex mutex_;
  std::deque<ChatEvent> events_;
};

struct ChatConnectRequest {
  std::string appId;
  std::string appVersion;
  std::string userId;
};

// One client's link to a broker. Calls come from the main thread only; results go to the inbox.
class ChatTransport {
 public:
  virtual ~ChatTransport() = default;
  virtual void Connect(const ChatConnectRequest& request, std::shared_ptr<ChatInbox> inbox) = 0;
  // history: the newest messages wanted (negative: all the broker keeps).
  virtual void Subscribe(const std::string& channel, int32_t history) = 0;
  virtual void Unsubscribe(const std::string& channel) = 0;
  virtual void Publish(const std::string& channel, const std::string& text) = 0;
  virtual void Disconnect() = 0;
};

class ChatClient {
 public:
  ChatClient(ChatListener& listener, ChatProtocol protocol, std::unique_ptr<ChatTransport> transport);
  ~ChatClient();
  ChatClient(const ChatClient&) = delete;
  ChatClient& operator=(const ChatClient&) = delete;

  static constexpr int32_t kDefaultMessageLimit = 150;
  // Messages kept per channel; applies to channels subscribed afterwards.
  int32_t MessageLimit = kDefaultMessageLimit;
  // Sending happens on the transport's own worker either way; kept for the callers that set it.
  bool UseBackgroundWorkerForSending = false;

  // False (nothing sent) when already connected or connecting.
  bool Connect(const std::string& appId, const std::string& appVersion, const std::string& userId);
  // lastMessageId is kept for callers of the protocol; the broker keeps no per-user read marks.
  bool Subscribe(const std::string& channel, int32_t messagesFromHistory = 0, int32_t lastMessageId = -1);
  bool Unsubscribe(const std::string& channel);
  // Recorded only: this chat has no friend lists to tell.
  bool SetOnlineStatus(int32_t status);
  bool PublishMessage(const std::string& channel, const std::string& text, bool forwardAsWebhook = false);
  // The subscribed channel of that name, or null.
  const ChatChannel* TryGetChannel(const std::string& name) const;
  bool TryGetChannel(const std::string& name, const ChatChannel*& channel) const {
    channel = TryGetChannel(name);
    return channel != nullptr;
  }
  // Delivers every queued event to the channels and the listener; main thread, once per frame.
  void Service();
  void Disconnect();

  ChatState state() const { return state_; }
  bool CanChat() const { return state_ == ChatState::ConnectedToFrontEnd; }
  ChatProtocol protocol() const { return protocol_; }
  int32_t onlineStatus() const { return onlineStatus_; }
  const std::string& userId() const { return userId_; }
  const std::map<std::string, ChatChannel>& channels() const { return channels_; }

 private:
  void Apply(ChatEvent& event);
  void SetState(ChatState state);

  ChatListener& listener_;
  ChatProtocol protocol_;
  std::unique_ptr<ChatTransport> transport_;
  std::shared_ptr<ChatInbox> inbox_;
  ChatState state_ = ChatState::Uninitialized;
  int32_t onlineStatus_ = ChatUserStatus::Offline;
  std::string userId_;
  std::map<std::string, ChatChannel> channels_;
};

// The chat held by the engine's services: it makes clients on one broker. The default is the Redis
// broker named by the setting "chat.url" (password "chat.password", registered with the log as a
// secret); without a url every connection fails, reported as a lost connection.
class ChatService {
 public:
  virtual ~ChatService() = default;
  virtual std::unique_ptr<ChatTransport> MakeTransport() = 0;
  std::unique_ptr<ChatClient> CreateClient(ChatListener& listener, ChatProtocol protocol = ChatProtocol::Udp) {
    return std::make_unique<ChatClient>(listener, protocol, MakeTransport());
  }
  static std::shared_ptr<ChatService> MakeDefault(Engine& engine);
};

}  // namespace engine::services
