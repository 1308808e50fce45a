/*
 * Turns a scene request into a level load behind a black fade, whose callback copies CurrentScene
 * into LoadedScene.
 */
#include "flow/SceneManager.h"

#include "engine/core/SceneManager.h"
#include "engine/math/Color.h"
#include "flow/Transition.h"

namespace SS {

namespace {

void FadeTo(const std::string& level) {
  Transition::LoadLevel(level, SceneManager::kFadeDuration, engine::Color(0.0f, 0.0f, 0.0f, 1.0f),
                        [] { SceneManager::LoadedScene = SceneManager::CurrentScene; });
}

}  // namespace

void SceneManager::MoveScene(Scene scene, bool /*useTransition*/) {
  // Both fields are set before the fade starts because its callback reads CurrentScene: for Lobby,
  // LoadedScene goes to None, then Lobby.
  CurrentScene = scene;
  LoadedScene = Scene::None;
  FadeTo(std::string(engine::text::EnumName(scene)));
}

void SceneManager::MoveScene(const std::string& sceneName, bool /*useTransition*/) { FadeTo(sceneName); }

std::string SceneManager::CurrentScene_String() { return engine::SceneManager::GetActiveSceneName(); }

}  // namespace SS
