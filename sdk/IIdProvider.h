#pragma once
// One identity provider behind the sign-in connector: its account id and its kind.
#include <functional>
#include <string>

#include "sdk/IDPType.h"

namespace Zandrel {

class IIdProvider {
 public:
  virtual ~IIdProvider() = default;

  // Signs in; callback (may be empty) once with the result.
  virtual void SignIn(std::function<void(bool)> callback) = 0;
  // The account id; empty until known.
  virtual std::string GetUserID() = 0;
  virtual IDPType GetIDPType() const = 0;
};

}  // namespace Zandrel
