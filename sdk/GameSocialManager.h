#pragma once
// The studio SDK's social login: the games service on Android, the platform sign-in on iOS, each with a
// time-out. onComplete runs once per login: with the id, display name and "google" or "apple", or with
// three nulls on failure or time-out (a later answer is dropped).
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/Run.h"
#include "framework/SceneObjectSingleton.h"

class GameSocialManager : public SceneObjectSingleton<GameSocialManager> {
 public:
  using Text = std::optional<std::string>;
  using LoginCallback = std::function<void(const Text& id, const Text& name, const Text& kind)>;

  // The id an editor run signs in with.
  std::string editorId = "a10001";
  // Seconds of scaled time a login may take.
  float TIME_OUT_SEC = 60.0f;
  // The time-out of the latest login.
  std::shared_ptr<Run> timeOut;

  void LoginToSocial(LoginCallback onComplete);
  // The platform sign-in dialog alone (no time-out of its own).
  void LoginWithApple(LoginCallback onComplete);
  void LogOut();

 protected:
  // Sets the games-service client up, its own logging off.
  void Start() override;

 private:
  struct Login;
  static void Finish(const std::shared_ptr<Login>& login, const Text& id, const Text& name, const Text& kind);
  void AppleSignIn(const std::shared_ptr<Login>& login);
  void AppleLogin(const std::shared_ptr<Login>& login);
  void GamesServiceLogin(const std::shared_ptr<Login>& login);
};
