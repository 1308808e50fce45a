#pragma once
// The studio SDK's sign-in connector: the current identity provider and the user id the servers receive.
// It starts with the games service; a guest sign-in replaces it by the device's own identity.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/routine/Routine.h"
#include "framework/ComponentSingleton.h"
#include "sdk/IIdProvider.h"

namespace Zandrel {

class IDPConnector : public ComponentSingleton<IDPConnector> {
 public:
  // How long a successful provider sign-in waits for the user id, in seconds of scaled frame time.
  static constexpr float ID_RECEIVE_TIME_MAX = 5.0f;

  // Signs in with the current provider; callback(true) once its user id is known, callback(false)
  // when the provider fails or no id arrives in time. A second call while one waits takes over the
  // callback.
  void SignIn(std::function<void(bool)> callback);
  // Drops the current provider for a new guest identity and signs in with it: the device id is known
  // at once, so the callback runs before this returns.
  void ForceSignInGuest(std::function<void(bool)> callback);

  // The current provider (its user id and kind).
  IIdProvider* IDP() const { return _idp.get(); }
  bool IsSignIn() const { return _isSignByIDP; }

  // ---- Pending: what SignIn was asked, recorded until the providers are built, and a test's script
  int32_t signInCalls = 0;
  // Set by a test: what the games service's sign-in answers (the guest always succeeds).
  bool signInResult = true;

 private:
  void OnProviderSignIn(bool success);
  engine::Routine WaitForUserId();
  void Complete(bool success);

  std::shared_ptr<IIdProvider> _idp;
  std::function<void(bool)> _signInCompleteCallback;
  bool _isSignByIDP = false;
};

}  // namespace Zandrel
