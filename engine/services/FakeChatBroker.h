#pragma once
// An in-process chat broker for tests: channels with a capped history and the senders' ids, on the
// main thread. Install it with Services::Use<ChatService>; clients made from it reach each other.
// A test refuses connections (refuseConnections) or drops every connected client (DropAll).
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/services/ChatClient.h"

namespace engine::services {

class FakeChatBroker final : public ChatService {
 public:
  static constexpr size_t kHistoryLimit = 150;

  FakeChatBroker();
  ~FakeChatBroker() override;

  std::unique_ptr<ChatTransport> MakeTransport() override;

  // A connection made while set is refused with this reason (logged as an error, then Disconnected).
  bool refuseConnections = false;
  // Every connected client loses its connection.
  void DropAll();

  // What the broker holds of a channel, oldest first.
  std::vector<ChatMessage> History(const std::string& channel) const;
  // Adds a message as if a client of that user id had published it.
  void Publish(const std::string& channel, const std::string& sender, const std::string& text);
  // The last connection's request (app id, version, user id).
  ChatConnectRequest lastConnect;
  int32_t connections = 0;
  int32_t connectedClients() const;

  struct Core;

 private:
  std::shared_ptr<Core> core_;
};

}  // namespace engine::services
