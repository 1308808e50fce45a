/*
 * Runs a sign-in through the current provider and reports the outcome to one held callback. Each
 * attempt gets a number that stays in _unanswered until the provider answers or the real-time
 * watch expires; whichever erases it first decides, and the other does nothing more than log or
 * return. A successful answer starts a second wait, for the user id, and that wait sets the
 * signed-in flag. StartUp has to run before a provider is used, so SignIn calls it itself.
 */
#include "sdk/IDPConnector.h"

#include <sstream>
#include <string>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/services/AdvertisingIdService.h"
#include "engine/services/Services.h"
#include "sdk/AppEventManager.h"
#include "sdk/GameClientInfo.h"
#include "sdk/GamesServiceProvider.h"
#include "sdk/Guest.h"

namespace Zandrel {

void IDPConnector::StartUp() {
  if (_started) return;
  _started = true;
  // A guest signed in before this step stays current.
  if (!_IDProvider) {
    _IDProvider = std::make_shared<GamesServiceProvider>();
    _IDProvider->Init();
  }
  // The tracking flag and the error text of the answer are not used.
  engine::services::Services::Current().Get<engine::services::AdvertisingIdService>().Request(
      [](const engine::services::AdvertisingIdAnswer& answer) { GameClientInfo::Instance().ADID = answer.id; });
}

void IDPConnector::SignIn(std::function<void(bool)> callback) {
  StartUp();
  _signInCompleteCallback = std::move(callback);
  if (!_IDProvider) {
    Debug::LogError("IDP login fail.");
    CallHeld(false, true);
    return;
  }
  const uint64_t attempt = ++_lastAttempt;
  // Entered before the provider is called, because a guest answers inside the call; without the
  // entry that answer would be dropped as late.
  _unanswered.insert(attempt);
  engine::Ref<IDPConnector> self(this);
  _IDProvider->SignIn([self, attempt](bool success) {
    if (IDPConnector* connector = self.get()) connector->OnProviderSignIn(attempt, success);
  });
  // An attempt already answered inside the call needs no watch.
  if (_unanswered.count(attempt) > 0) {
    const double seconds = engine::Settings::Current().GetDouble(kSignInTimeoutSetting, kDefaultSignInTimeout);
    StartRoutine(WatchProviderAnswer(attempt, seconds));
  }
}

void IDPConnector::ForceSignInGuest(std::function<void(bool)> callback) {
  if (_IDProvider) {
    _IDProvider->SignOut();
    // A games-service provider released here no longer passes on a pending answer. Its attempt
    // stays in the set until its own watch takes it out.
    _IDProvider.reset();
  }
  _IDProvider = std::make_shared<Guest>();
  _IDProvider->Init();
  SignIn(std::move(callback));
}

void IDPConnector::SignOut() {
  if (_IDProvider) _IDProvider->SignOut();
  _isSignByIDP = false;
}

void IDPConnector::OnDestroy() {
  _signInCompleteCallback = nullptr;
  _unanswered.clear();
}

void IDPConnector::OnProviderSignIn(uint64_t attempt, bool success) {
  if (_unanswered.erase(attempt) == 0) {
    Debug::LogWarning("IDPConnector: a provider answered after its sign-in timed out; the answer is dropped.");
    return;
  }
  if (!success) {
    Debug::LogError("IDP login fail.");
    if (_signInCompleteCallback) {
      _isSignByIDP = false;
      CallHeld(false, true);
    }
    return;
  }
  // With the id already known this routine ends without suspending, so the callback runs before
  // the login event is sent.
  StartRoutine(WaitForUserId());
  AppEventManager::Instance().AttrEventIDPLogin();
}

engine::Routine IDPConnector::WatchProviderAnswer(uint64_t attempt, double seconds) {
  co_await engine::WaitForSecondsRealtime{static_cast<float>(seconds)};
  // Nothing to erase means the provider answered in time.
  if (_unanswered.erase(attempt) == 0) co_return;
  // An older attempt that never answered retires quietly: the newer one holds the callback.
  if (attempt != _lastAttempt) co_return;
  std::ostringstream text;
  text << "IDP login fail: the provider did not answer within " << seconds << " s.";
  Debug::LogError(text.str());
  _isSignByIDP = false;
  CallHeld(false, true);
}

engine::Routine IDPConnector::WaitForUserId() {
  float elapsed = 0.0f;
  while (elapsed < ID_RECEIVE_TIME_MAX && !HasUserId()) {
    co_await engine::WaitForEndOfFrame{};
    elapsed += engine::Time::deltaTime();
  }
  // Read once more after the loop, so an id that arrives in the very frame that uses up the time
  // still counts as success.
  _isSignByIDP = HasUserId();
  CallHeld(_isSignByIDP, false);
}

bool IDPConnector::HasUserId() const { return _IDProvider && !_IDProvider->GetUserID().empty(); }

void IDPConnector::CallHeld(bool success, bool drop) {
  // A copy: the callback may sign in again and replace the held one while it runs.
  std::function<void(bool)> callback = _signInCompleteCallback;
  // Cleared before the call, not after it: clearing afterwards would wipe a callback that a nested
  // sign-in has just stored.
  if (drop) _signInCompleteCallback = nullptr;
  if (callback) callback(success);
}

}  // namespace Zandrel
