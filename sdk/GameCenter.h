#pragma once
// The iOS game centre as identity provider: the local player's id, kept once fetched; no token, no e-mail.
#include <memory>
#include <string>

#include "sdk/IIdProvider.h"

namespace Zandrel {

class GameCenter : public IIdProvider {
 public:
  void Init() override {}
  // Authenticates the local player; the callback gets the result (never, when the service does not answer).
  void SignIn(SignInCallback callback) override;
  void SignOut() override {}
  void Resign() override {}
  std::string GetToken() override { return _token; }
  std::string GetUserID() override;
  std::string GetUserEmail() override { return _userEmail; }
  IDPType GetIDPType() const override { return IDPType::apple; }

 private:
  std::string _token;
  std::string _userId;
  std::string _userEmail;
  SignInCallback _signInCallback;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace Zandrel
