#pragma once
// The studio SDK's sign-in connector: the current identity provider and the user id the servers receive.
#include <cstdint>
#include <functional>

#include "framework/ComponentSingleton.h"

namespace Zandrel {

// pending: the providers (guest, games service, platform, social), the wait for the user id
class IDPConnector : public ComponentSingleton<IDPConnector> {
 public:
  // Signs in with the current provider; callback(true) once a user id is known, else callback(false).
  void SignIn(std::function<void(bool)> callback) {
    // pending: the provider sign-in and the 5 s wait for a user id; meanwhile the scripted result at once
    ++signInCalls;
    if (callback) callback(signInResult);
  }

  // ---- Pending: what the call above was asked, recorded until the providers are built, and a test's script
  int32_t signInCalls = 0;
  // Set by a test: what the next sign-ins answer.
  bool signInResult = true;
};

}  // namespace Zandrel
