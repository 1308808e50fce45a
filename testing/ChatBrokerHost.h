#pragma once
// A chat broker of a test's own: a redis-server in a fresh temporary folder, started on construction
// and stopped (folder removed) on destruction. Clients reach it through ClientOptions or the settings
// Configure writes.
#include <string>

#include "engine/services/RedisChat.h"
#include "testing/engine/TempDir.h"
#include "tools/devserver/ChatBroker.h"

namespace engine {
class Settings;
}

namespace kelvaris::testing {

class ChatBrokerHost {
 public:
  static constexpr const char* kPassword = "chat-test-password";

  explicit ChatBrokerHost(std::string password = kPassword);
  ~ChatBrokerHost();
  ChatBrokerHost(const ChatBrokerHost&) = delete;
  ChatBrokerHost& operator=(const ChatBrokerHost&) = delete;

  bool ok() const { return broker_.running(); }
  const std::string& error() const { return broker_.error(); }
  const std::string& url() const { return broker_.url(); }
  const std::string& password() const { return password_; }
  devserver::ChatBroker& broker() { return broker_; }
  const std::string& dir() const { return dir_.path(); }

  // What a client of this broker is given; a wrong password for the refusal cases.
  engine::services::RedisChatOptions ClientOptions(const std::string& password = {}) const;
  // "chat.url" and "chat.password" for the engine's default chat service.
  void Configure(engine::Settings& settings) const;

 private:
  TempDir dir_;
  std::string password_;
  devserver::ChatBroker broker_;
};

}  // namespace kelvaris::testing
