#pragma once
// The guest identity: the device's own id, known at once.
#include <functional>
#include <string>

#include "engine/core/Application.h"
#include "sdk/IIdProvider.h"

namespace Zandrel {

// pending: the token, the e-mail placeholder and sign-out
class Guest : public IIdProvider {
 public:
  void SignIn(std::function<void(bool)> callback) override {
    if (callback) callback(true);
  }
  std::string GetUserID() override {
    if (_userId.empty()) _userId = engine::SystemInfo::deviceUniqueIdentifier();
    return _userId;
  }
  IDPType GetIDPType() const override { return IDPType::guest; }

 private:
  std::string _userId;
};

}  // namespace Zandrel
