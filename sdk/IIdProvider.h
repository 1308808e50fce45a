#pragma once
// One identity provider behind the sign-in connector: sign-in, its account id, token, e-mail and kind.
#include <functional>
#include <string>

#include "sdk/IDPType.h"

namespace Zandrel {

// The result of one provider sign-in.
using SignInCallback = std::function<void(bool success)>;

class IIdProvider {
 public:
  virtual ~IIdProvider() = default;

  virtual void Init() = 0;
  // Starts a sign-in; the provider calls the callback (may be empty) once with the result.
  virtual void SignIn(SignInCallback callback) = 0;
  virtual void SignOut() = 0;
  virtual void Resign() = 0;
  // Empty when the provider has none.
  virtual std::string GetToken() = 0;
  // The account id; empty until known.
  virtual std::string GetUserID() = 0;
  virtual std::string GetUserEmail() = 0;
  virtual IDPType GetIDPType() const = 0;
};

}  // namespace Zandrel
