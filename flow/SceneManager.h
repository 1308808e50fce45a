#pragma once
// Switches between the game's scenes behind a short black fade (Transition). Every operation is
// static; no instance is needed in a scene.
#include <string>

#include "flow/Scene.h"
#include "framework/SceneObjectSingleton.h"

namespace SS {

class SceneManager : public SceneObjectSingleton<SceneManager> {
 public:
  // Seconds of the whole fade: half to black, the load, half back.
  static constexpr float kFadeDuration = 0.2f;

  // The scene last asked for.
  static inline Scene CurrentScene = Scene::None;
  // None while a switch is under way; equal to CurrentScene once its load has been requested.
  static inline Scene LoadedScene = Scene::None;

  // Records the scene and switches to it behind the fade. The flag is not read: the fade always runs.
  static void MoveScene(Scene scene, bool useTransition);
  // Switches to the scene of that name behind the same fade; CurrentScene stays as it was, so the
  // load sets LoadedScene to that older value.
  static void MoveScene(const std::string& sceneName, bool useTransition);
  // The name of the engine's active scene.
  static std::string CurrentScene_String();
};

}  // namespace SS
