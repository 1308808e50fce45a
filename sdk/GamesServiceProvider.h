#pragma once
// The platform's games service as identity provider.
#include <functional>
#include <string>

#include "engine/core/Settings.h"
#include "sdk/IIdProvider.h"

namespace Zandrel {

// pending: the games-service client (authentication, id token, e-mail, sign-out)
class GamesServiceProvider : public IIdProvider {
 public:
  // Setting of the account id the stand-in reports; empty by default (no id ever arrives).
  static constexpr const char* kUserIdSetting = "sdk.games_service_user_id";

  void SignIn(std::function<void(bool)> callback) override {
    // pending: the platform authentication; meanwhile the scripted result at once
    if (callback) callback(signInResult);
  }
  std::string GetUserID() override {
    // pending: the games service's user id; meanwhile the setting
    return engine::Settings::Current().GetString(kUserIdSetting, "");
  }
  IDPType GetIDPType() const override { return IDPType::google; }

  // ---- Pending: a test's script until the games service is built
  bool signInResult = true;
};

}  // namespace Zandrel
