/*
 * Ties a chat broker's process to an object's lifetime and hands its address and login to clients,
 * either as options or as settings.
 */
#include "testing/ChatBrokerHost.h"

#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"

namespace kelvaris::testing {

namespace {

devserver::ChatBroker::Options BrokerOptions(const std::string& dir, const std::string& password) {
  devserver::ChatBroker::Options o;
  o.dir = dir;
  o.password = password;
  return o;
}

}  // namespace

// The broker's options read dir_ and password_, so both must stay declared before broker_; the
// parameter itself is already moved from by then.
ChatBrokerHost::ChatBrokerHost(std::string password)
    : dir_("kchat"), password_(std::move(password)), broker_(BrokerOptions(dir_.path(), password_)) {
  broker_.Start();
}

// Stops the broker before the members go, while its folder still exists.
ChatBrokerHost::~ChatBrokerHost() { broker_.Stop(); }

engine::services::RedisChatOptions ChatBrokerHost::ClientOptions(const std::string& password) const {
  engine::services::RedisChatOptions o;
  o.url = broker_.url();
  o.user = broker_.user();
  // Empty means the broker's own password.
  o.password = password.empty() ? password_ : password;
  return o;
}

void ChatBrokerHost::Configure(engine::Settings& settings) const {
  settings.Set("chat.url", broker_.url());
  settings.Set("chat.user", broker_.user());
  settings.Set("chat.password", password_);
}

}  // namespace kelvaris::testing
