#pragma once
// World chat on a Redis server (streams). A channel is the stream "chat:<channel>", one broker per app.
// Publish: XADD with MAXLEN 150 and the fields sender and text. Subscribe: XREVRANGE for the history,
// then XREAD BLOCK from the newest id seen. Each client has a worker thread with two connections of its
// own: one blocks in XREAD, the other sends publishes, history reads and PING between reads. Results
// go to the client's inbox and reach the listener in the next Service on the main thread.
//
// The client library speaks no TLS, so only a unix socket ("unix:<path>") or a loopback address
// ("redis://127.0.0.1:<port>", "redis://localhost:<port>") is accepted; any other address is refused.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/services/ChatClient.h"

namespace engine::services {

struct ChatEndpoint {
  std::string unixPath;  // set for a unix socket
  std::string host;      // else a loopback host and port
  int32_t port = 0;
};

// The endpoint of a chat url, or nullopt (and the reason) when the url is malformed or not local.
std::optional<ChatEndpoint> ParseChatUrl(std::string_view url, std::string* why = nullptr);

struct RedisChatOptions {
  static constexpr std::string_view kDefaultUser = "kelvaris-chat";
  std::string url;
  std::string user = std::string(kDefaultUser);
  std::string password;  // registered with the log as a secret
  // How long one XREAD waits before the worker looks at its queue again (a publish waits at most this).
  int32_t blockMillis = 40;
  double connectTimeoutSeconds = 2.0;
  // Longer than a block: a broker that stops answering is a lost connection.
  double replyTimeoutSeconds = 5.0;
  size_t historyLimit = 150;
};

class RedisChatService final : public ChatService {
 public:
  explicit RedisChatService(RedisChatOptions options);
  std::unique_ptr<ChatTransport> MakeTransport() override;
  const RedisChatOptions& options() const { return options_; }

 private:
  RedisChatOptions options_;
};

}  // namespace engine::services
