#pragma once
// Scenes are registered builders; the registration order is the build index. A load happens at
// the end of the frame: every object not marked persistent is destroyed, then the builder runs.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneManager {
 public:
  static void Register(std::string name, std::function<void()> build);
  // False (and a log line) when no scene has that name or index.
  static bool LoadScene(std::string_view name);
  static bool LoadScene(int buildIndex);
  static std::string GetActiveSceneName();
  static int GetActiveSceneIndex();
  static int sceneCount();
  static bool IsLoadPending();
};

}  // namespace engine
