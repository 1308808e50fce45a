/*
 * Passes the identity provider's calls on to the games service of the current Services, looked up
 * anew each time. A sign-in holds the caller's callback; the service's answer goes through
 * OnSignInResult, which on success stores the id token first and then reports. The getters go back
 * to the service only while their stored value is empty.
 */
#include "sdk/GamesServiceProvider.h"

#include <memory>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/services/Services.h"

namespace Zandrel {

namespace {

engine::services::GamesService& Service() {
  return engine::services::Services::Current().Get<engine::services::GamesService>();
}

#ifdef NDEBUG
constexpr bool kDebugBuild = false;
#else
constexpr bool kDebugBuild = true;
#endif

// The id token never reaches a log line.
std::string KeptSecret(std::string token) {
  // Registered before the token is stored or returned, so no caller here holds a token that Debug
  // has not been told about.
  if (!token.empty()) Debug::AddSecret(token);
  return token;
}

}  // namespace

void GamesServiceProvider::Init() { Service().Init(kDebugBuild); }

void GamesServiceProvider::SignIn(SignInCallback callback) {
  _signInCallback = std::move(callback);
  // The answer may come after this provider is gone (a guest took over).
  std::weak_ptr<bool> alive = alive_;
  Service().Authenticate([this, alive](bool success) {
    if (!alive.expired()) OnSignInResult(success);
  });
}

void GamesServiceProvider::OnSignInResult(bool success) {
  if (success) {
    _token = KeptSecret(Service().IdToken());
  } else {
    Debug::LogError("Fail login.");
  }
  if (_signInCallback) _signInCallback(success);
}

void GamesServiceProvider::SignOut() { Service().SignOut(); }

std::string GamesServiceProvider::GetToken() {
  // An empty answer does not count as fetched: a call made too early asks again the next time.
  if (_token.empty()) _token = KeptSecret(Service().IdToken());
  return _token;
}

std::string GamesServiceProvider::GetUserID() {
  if (_userId.empty()) _userId = Service().UserId();
  return _userId;
}

std::string GamesServiceProvider::GetUserEmail() {
  if (_userEmail.empty()) _userEmail = Service().Email();
  return _userEmail;
}

}  // namespace Zandrel
