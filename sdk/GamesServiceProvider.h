#pragma once
// The platform's games service as identity provider: its user id, id token and e-mail, each kept once
// fetched.
#include <memory>
#include <string>

#include "engine/services/GamesService.h"
#include "sdk/IIdProvider.h"

namespace Zandrel {

class GamesServiceProvider : public IIdProvider {
 public:
  // The setting of the scripted games service's user id (empty by default).
  static constexpr const char* kUserIdSetting = engine::services::ScriptedGamesService::kUserIdSetting;

  // Sets the client up (its own logging only in debug builds) as the platform's social service.
  void Init() override;
  // Authenticates the local user; the callback gets the result (never, when the service does not answer).
  void SignIn(SignInCallback callback) override;
  void SignOut() override;
  void Resign() override {}
  std::string GetToken() override;
  std::string GetUserID() override;
  std::string GetUserEmail() override;
  IDPType GetIDPType() const override { return IDPType::google; }

 private:
  void OnSignInResult(bool success);

  std::string _token;
  std::string _userId;
  std::string _userEmail;
  SignInCallback _signInCallback;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Zandrel
