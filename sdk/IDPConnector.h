#pragma once
// The studio SDK's sign-in connector: the current identity provider and the user id the servers receive.
// It starts with the games service; a guest sign-in replaces it by the device's own identity.
#include <cstdint>
#include <functional>
#include <memory>
#include <set>

#include "engine/routine/Routine.h"
#include "framework/ComponentSingleton.h"
#include "sdk/IIdProvider.h"

namespace Zandrel {

class IDPConnector : public ComponentSingleton<IDPConnector> {
 public:
  // How long a successful provider sign-in waits for the user id, in seconds of scaled frame time.
  static constexpr float ID_RECEIVE_TIME_MAX = 5.0f;
  // Seconds of real time a provider has to answer a sign-in before the caller gets false.
  static constexpr const char* kSignInTimeoutSetting = "sdk.IDPConnector.sign_in_timeout_s";
  static constexpr double kDefaultSignInTimeout = 60.0;

  // Signs in with the current provider; callback(true) once its user id is known, callback(false)
  // when the provider fails, does not answer in time or no id arrives in time. The callback stays held
  // after an id wait: a second call while one waits takes it over, and both waits report to it.
  void SignIn(std::function<void(bool)> callback);
  // Signs the current provider out and signs in with a new guest identity: the device id is known at
  // once, so the callback runs before this returns.
  void ForceSignInGuest(std::function<void(bool)> callback);
  void SignOut();

  // The current provider (its user id and kind); null only before the start step.
  IIdProvider* IDP() const { return _IDProvider.get(); }
  bool IsSignIn() const { return _isSignByIDP; }

 protected:
  // The start step, unless an early sign-in already ran it.
  void Start() override { StartUp(); }
  // A pending sign-in reports nothing once the connector is gone.
  void OnDestroy() override;

 private:
  // The games-service provider unless one is current, and the advertising id.
  void StartUp();
  void OnProviderSignIn(uint64_t attempt, bool success);
  engine::Routine WaitForUserId();
  engine::Routine WatchProviderAnswer(uint64_t attempt, double seconds);
  bool HasUserId() const;
  void CallHeld(bool success, bool drop);

  std::function<void(bool)> _signInCompleteCallback;
  std::shared_ptr<IIdProvider> _IDProvider;
  bool _isSignByIDP = false;
  bool _started = false;
  // Provider sign-ins that have not answered; a time-out takes its attempt out.
  std::set<uint64_t> _unanswered;
  uint64_t _lastAttempt = 0;
};

}  // namespace Zandrel
