#include "sdk/IDPConnector.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "sdk/GamesServiceProvider.h"
#include "sdk/Guest.h"

namespace Zandrel {

void IDPConnector::SignIn(std::function<void(bool)> callback) {
  ++signInCalls;
  if (!_idp) _idp = std::make_shared<GamesServiceProvider>();
  _signInCompleteCallback = std::move(callback);
  engine::Ref<IDPConnector> self(this);
  const bool scripted = _idp->GetIDPType() == IDPType::guest || signInResult;
  // pending: the providers' own answers; meanwhile the games service answers the scripted result
  _idp->SignIn([self, scripted](bool success) {
    if (IDPConnector* connector = self.get()) connector->OnProviderSignIn(success && scripted);
  });
}

void IDPConnector::ForceSignInGuest(std::function<void(bool)> callback) {
  // pending: the games service's sign-out
  _idp = std::make_shared<Guest>();
  SignIn(std::move(callback));
}

void IDPConnector::OnProviderSignIn(bool success) {
  if (!success) {
    Debug::LogError("IDP login fail.");
    Complete(false);
    return;
  }
  StartRoutine(WaitForUserId());
}

engine::Routine IDPConnector::WaitForUserId() {
  float elapsed = 0.0f;
  while (elapsed < ID_RECEIVE_TIME_MAX && _idp->GetUserID().empty()) {
    co_await engine::NextFrame{};
    elapsed += engine::Time::deltaTime();
  }
  Complete(!_idp->GetUserID().empty());
}

void IDPConnector::Complete(bool success) {
  _isSignByIDP = success;
  std::function<void(bool)> callback = std::move(_signInCompleteCallback);
  _signInCompleteCallback = nullptr;
  if (callback) callback(success);
}

}  // namespace Zandrel
