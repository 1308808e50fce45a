#pragma once
// The controller of the intro scene, the first scene of the build: start-up, sign-in and the lobby
// data lead to the start button, which enters the game. The back key with no popup up asks whether to
// quit.
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}
class PopupQuestion;
class Run;
class UserDataConverter;

class IntroUI : public engine::Component {
 public:
  // ---- Scene references
  // The start button; its click is OnClickMoveToNext.
  engine::Ref<engine::SceneObject> startButtonObj;
  // The quit question; its confirm quits the app.
  engine::Ref<PopupQuestion> popupQuit;
  // The legacy-account converter placed in the scene.
  engine::Ref<UserDataConverter> converter;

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
  void Awake() override;
  // Watches the back key.
  void Update() override;
};
