#pragma once
// The controller of the intro scene, the first scene of the build: start-up, sign-in and the lobby
// data lead to the start button, which enters the game. The back key with no popup up asks whether to
// quit.
//
// Start-up is one routine (SDK set-up, the wait for the ad service, the version label, the loading
// popup, the clock sync beside the version check, the wait for the spec tables, the consent prompt)
// and a chain of server answers, each starting the next step: version, text rows, spec tables (each
// from the device cache or downloaded), settings rows, then the sign-in decision. Every failing step
// ends in "Please try again.", whose closing restarts the app. Every answer and timed call checks that
// this intro still lives, so nothing reaches an intro a restart or a reload took away.
//
// Sign-in: a stored provider id signs in at once, else the guest and games-service buttons wait for the
// player; then the game server's authentication, the lobby data and their merge, and for an account
// not yet moved from the legacy server its legacy sign-in, records and conversion (or the one-time
// rebirth-stone correction of a moved account). The start button ends it.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class SceneObject;
namespace ui {
class Text;
}
}  // namespace engine
class LegacyAuthResponse;
class LegacyServerUserDataResponse;
class PopupQuestion;
class Run;
class UserDataConverter;
enum class NetworkState : int32_t;

class IntroUI : public engine::Component {
 public:
  // ---- Scene references
  // Guide line above the sign-in buttons; emptied when the buttons appear.
  engine::Ref<engine::ui::Text> guideText;
  engine::Ref<engine::ui::Text> versionText;
  // Captions of the games-service, platform, start and guest buttons.
  engine::Ref<engine::ui::Text> googleBtnText;
  engine::Ref<engine::ui::Text> appleBtnText;
  engine::Ref<engine::ui::Text> startBtnText;
  engine::Ref<engine::ui::Text> guestBtnText;
  // No step writes it.
  engine::Ref<engine::ui::Text> subTitleText;
  // The start button; its click is OnClickMoveToNext.
  engine::Ref<engine::SceneObject> startButtonObj;
  engine::Ref<engine::SceneObject> guestLoginButtonObj;
  engine::Ref<engine::SceneObject> googleLoginButtonObj;
  // Hidden at creation and never shown on this platform.
  engine::Ref<engine::SceneObject> appleLoginButtonObj;
  // The quit question; its confirm quits the app.
  engine::Ref<PopupQuestion> popupQuit;
  // The legacy-account converter placed in the scene.
  engine::Ref<UserDataConverter> converter;

  // ---- State
  // Version requests since the start routine reset it.
  int32_t getVersionTryCount = 0;
  // Set by the consent answer, stored by the next frame's step.
  bool canSaveIDFA = false;
  // Set once the ad service reports ready.
  bool appEventInitComplete = false;

  // ---- Start-up chain
  // One version request; a failed one is tried again 1 s later, at most three in all.
  void CheckVersion();
  // Text rows from the cache when its version and language match, else downloaded.
  void CheckAndLoadLanguageData();
  void LoadLanguageData();
  // Spec tables from the cache when its version matches, else downloaded.
  void CheckAndLoadSpecData();
  void LoadSpecData();
  // Settings rows, then the sign-in decision.
  void ReadyToLogin();
  // The tracking-consent prompt, once per installation.
  void ShowIDFAPop();

  // ---- Sign-in, authentication and lobby data
  // The buttons: "click" at 1.5, then the guest or the provider sign-in.
  void OnClickGuestLogin();
  void OnClickSocialLogin();
  // A guest sign-in always goes on to the authentication.
  void LegacyGuestLogin();
  // A provider sign-in without a user id ends in "Please try again.".
  void LegacySocialLogin();
  // The game server's authentication with the current provider's id and kind.
  void Auth();
  // The suspension notice: "OKAY" quits, "Contact us" opens the support mail.
  void ShowBanned(int32_t uid);
  // Lobby data, merge, version label, then the start button or the legacy path.
  void GetLobbyInfo();
  // The legacy sign-in and the legacy records; ERROR on any failure.
  void LegacyAuth(std::function<void(NetworkState, std::shared_ptr<LegacyAuthResponse>)> callback);
  void LegacyGetUserData(std::function<void(NetworkState, std::shared_ptr<LegacyServerUserDataResponse>)> callback);

  // ---- Entering the game
  // The start button: "click" at 1.5, then MoveToGame.
  void OnClickMoveToNext();
  // Purchases set up, the analytics timer, the first guide quest (with a starter item for a new player,
  // step 9 for one with progress but no quest) and its save, then the lobby behind the scene fade.
  void MoveToGame();

  // `action` after `delay` seconds of scaled time, unless this intro is gone by then (a restart or a
  // reload of the first scene).
  std::shared_ptr<Run> After(float delay, std::function<void()> action);

 protected:
  // Storage set-up, the buttons hidden, the quit action.
  void Awake() override;
  void Start() override;
  // Stores the consent flag; watches the back key.
  void Update() override;

 private:
  engine::Routine StartUp();
  // The end of the settings step: the sign-in decision.
  void OnConfigReady();
  void LegacyPath();
  void OnLegacyRecords(std::shared_ptr<LegacyServerUserDataResponse> answer);
  // A legacy step failed: a player known to have no legacy account goes on, anyone else stops.
  void OnLegacyFailure();
  // A player without a legacy account: marked, saved, the start button.
  void StartWithoutLegacyAccount();
  void ShowStartButton();
  // "Please try again.": closable, no buttons; its closing restarts the app.
  void ShowTryAgain();
};
