/*
 * Signs the player in through the platform's service and reports to one callback. LoginToSocial
 * picks the route by platform, and each attempt has its own shared Login state, which the
 * service's callback and the time-out both hold. Whichever comes first reaches Finish, and later
 * ones find the login done. Apple ids are kept in the preferences, so a later login can be
 * answered without the dialog.
 */
#include "sdk/GameSocialManager.h"

#include <utility>

#include "engine/core/Application.h"
#include "engine/services/GamesService.h"
#include "engine/services/PlatformSignInService.h"
#include "engine/services/Services.h"
#include "framework/Pref.h"
#include "framework/Preference.h"

namespace {

using engine::services::Services;

engine::services::GamesService& Games() { return Services::Current().Get<engine::services::GamesService>(); }
engine::services::PlatformSignInService& PlatformSignIn() {
  return Services::Current().Get<engine::services::PlatformSignInService>();
}

}  // namespace

// One login attempt, kept alive by the callbacks that may still answer it. timeOut stays null for
// LoginWithApple.
struct GameSocialManager::Login {
  LoginCallback onComplete;
  std::shared_ptr<Run> timeOut;
  bool done = false;
};

void GameSocialManager::Start() { Games().Init(false); }

// The single exit for every outcome. It is static, so an answer can be delivered even when the
// manager is gone.
void GameSocialManager::Finish(const std::shared_ptr<Login>& login, const Text& id, const Text& name, const Text& kind) {
  if (login->done) return;
  // Set before the callback runs, so that a second answer arriving from inside it is dropped too.
  login->done = true;
  if (login->timeOut) login->timeOut->Abort();
  LoginCallback onComplete = std::move(login->onComplete);
  if (onComplete) onComplete(id, name, kind);
}

void GameSocialManager::LoginToSocial(LoginCallback onComplete) {
  auto login = std::make_shared<Login>();
  login->onComplete = std::move(onComplete);
  login->timeOut = Run::After(TIME_OUT_SEC, [login] { Finish(login, std::nullopt, std::nullopt, std::nullopt); });
  // Only the latest time-out is exposed here; an earlier login still pending keeps its own through
  // its Login.
  timeOut = login->timeOut;

  if (engine::Application::isEditor()) {
    Finish(login, editorId, std::string(), std::string("google"));
    return;
  }
  const std::string platform = engine::Application::platform();
  if (platform == "IPhonePlayer") {
    AppleLogin(login);
  } else if (platform == "Android") {
    GamesServiceLogin(login);
  }
  // Any other platform: only the time-out answers.
}

void GameSocialManager::AppleLogin(const std::shared_ptr<Login>& login) {
  const std::string stored = Preference::LoadPreference(Pref::APPLE_ID, "");
  if (stored.empty()) {
    AppleSignIn(login);
    return;
  }
  // The answer may come after the manager is destroyed, so the reference is checked again in the
  // callback before AppleSignIn is called on it.
  engine::Ref<GameSocialManager> self(this);
  PlatformSignIn().GetCredentialState(stored, [self, login, stored](engine::services::CredentialState state) {
    if (state == engine::services::CredentialState::Authorized) {
      // Only the id is stored, so the name is answered as empty text, not null, which would mean
      // failure.
      Finish(login, stored, std::string(), std::string("apple"));
      return;
    }
    // The stored Apple id is no longer authorised, so the social id is cleared before signing in
    // anew. APPLE_ID itself stays until a successful sign-in overwrites it.
    Preference::SavePreference(Pref::SOCIAL_ID, "");
    if (GameSocialManager* manager = self.get()) {
      manager->AppleSignIn(login);
    } else {
      Finish(login, std::nullopt, std::nullopt, std::nullopt);
    }
  });
}

void GameSocialManager::LoginWithApple(LoginCallback onComplete) {
  auto login = std::make_shared<Login>();
  login->onComplete = std::move(onComplete);
  AppleSignIn(login);
}

void GameSocialManager::AppleSignIn(const std::shared_ptr<Login>& login) {
  PlatformSignIn().SignIn([login](const engine::services::PlatformCredential& credential) {
    if (!credential.error.empty()) {
      Finish(login, std::nullopt, std::nullopt, std::nullopt);
      return;
    }
    // Stored even if the login has already timed out: Finish then drops the answer, but the next
    // login can use the id.
    Preference::SavePreference(Pref::APPLE_ID, credential.userId);
    Finish(login, credential.userId, credential.displayName, std::string("apple"));
  });
}

void GameSocialManager::GamesServiceLogin(const std::shared_ptr<Login>& login) {
  engine::services::GamesService& games = Games();
  // An existing session answers within this call, without asking the service again.
  if (games.IsAuthenticated()) {
    Finish(login, games.UserId(), games.UserName(), std::string("google"));
    return;
  }
  games.Authenticate([login](bool success) {
    if (!success) {
      Finish(login, std::nullopt, std::nullopt, std::nullopt);
      return;
    }
    engine::services::GamesService& service = Games();
    Finish(login, service.UserId(), service.UserName(), std::string("google"));
  });
}

void GameSocialManager::LogOut() { Games().SignOut(); }
