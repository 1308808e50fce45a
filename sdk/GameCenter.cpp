/*
 * Signs the local player in through the game centre service, passes the result to the caller's
 * callback, and fetches the player's id when it is first asked for.
 */
#include "sdk/GameCenter.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/services/GameCenterService.h"
#include "engine/services/Services.h"

namespace Zandrel {

namespace {

engine::services::GameCenterService& Service() {
  return engine::services::Services::Current().Get<engine::services::GameCenterService>();
}

}  // namespace

void GameCenter::SignIn(SignInCallback callback) {
  _signInCallback = std::move(callback);
  // Expires together with this object, so an answer that arrives later returns before it touches
  // any member.
  std::weak_ptr<bool> alive = alive_;
  Service().Authenticate([this, alive](bool success) {
    if (alive.expired()) return;
    if (!success) Debug::LogError("Fail login.");
    if (_signInCallback) _signInCallback(success);
  });
}

std::string GameCenter::GetUserID() {
  // An empty id counts as not fetched, so the next call asks the service again.
  if (_userId.empty()) _userId = Service().LocalUserId();
  return _userId;
}

}  // namespace Zandrel
