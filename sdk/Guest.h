#pragma once
// The guest identity: the device's own id, known at once, and a fixed placeholder e-mail.
#include <string>

#include "sdk/IIdProvider.h"

namespace Zandrel {

class Guest : public IIdProvider {
 public:
  static constexpr const char* kEmail = "guest@kelvaris.invalid";

  void Init() override {}
  // Succeeds at once.
  void SignIn(SignInCallback callback) override;
  void SignOut() override {}
  void Resign() override {}
  std::string GetToken() override { return _token; }
  // The device's unique identifier, kept once read.
  std::string GetUserID() override;
  std::string GetUserEmail() override { return kEmail; }
  IDPType GetIDPType() const override { return IDPType::guest; }

 private:
  std::string _token;
  std::string _userId;
  SignInCallback _signInCallback;
};

}  // namespace Zandrel
