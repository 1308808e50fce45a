#pragma once
// Prefabs are registered builders addressed by path ("Prefabs/UI/Popups/MessagePop").
// Load answers the template or null; Instantiate builds a live copy whose root is named after the
// last path segment and that wakes up (Awake/OnEnable) once the whole copy is built.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class SceneObject;

struct Prefab {
  std::string path;
  std::string name;
};

class Resources {
 public:
  using Builder = std::function<void(SceneObject& root)>;
  static void Register(std::string path, Builder build, bool uiRoot = false);
  static const Prefab* Load(std::string_view path);
  static bool Exists(std::string_view path) { return Load(path) != nullptr; }
};

// Null (and a log line) for a null template.
SceneObject* Instantiate(const Prefab* prefab, SceneObject* parent = nullptr);

}  // namespace engine
