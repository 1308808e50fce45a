/*
 * Keeps the list of scene builders and notes which one to load next. LoadScene only stores a
 * pending index in the engine's scene state; no builder runs here, and the active name and index
 * stay as they are.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

void SceneManager::Register(std::string name, std::function<void()> build) {
  auto& builders = Engine::Require().scenes().builders;
  for (auto& b : builders) {
    if (b.first == name) {
      // A repeated name swaps the builder in place, so the scene keeps its build index.
      b.second = std::move(build);
      return;
    }
  }
  builders.emplace_back(std::move(name), std::move(build));
}

bool SceneManager::LoadScene(std::string_view name) {
  auto& s = Engine::Require().scenes();
  for (size_t i = 0; i < s.builders.size(); ++i) {
    if (s.builders[i].first == name) {
      // There is one pending slot, so a later request replaces an earlier one.
      s.pendingIndex = static_cast<int>(i);
      return true;
    }
  }
  Debug::LogError("LoadScene: no scene named '" + std::string(name) + "'");
  return false;
}

bool SceneManager::LoadScene(int buildIndex) {
  auto& s = Engine::Require().scenes();
  if (buildIndex < 0 || buildIndex >= static_cast<int>(s.builders.size())) {
    Debug::LogError("LoadScene: no scene at index " + std::to_string(buildIndex));
    return false;
  }
  s.pendingIndex = buildIndex;
  return true;
}

std::string SceneManager::GetActiveSceneName() { return Engine::Require().scenes().activeName; }
int SceneManager::GetActiveSceneIndex() { return Engine::Require().scenes().activeIndex; }
int SceneManager::sceneCount() { return static_cast<int>(Engine::Require().scenes().builders.size()); }
// Index 0 is a real scene; a negative value means nothing is waiting.
bool SceneManager::IsLoadPending() { return Engine::Require().scenes().pendingIndex >= 0; }

}  // namespace engine
