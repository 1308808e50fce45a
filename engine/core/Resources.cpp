/*
 * Keeps prefab builders in the engine's map by path and turns them into live objects. Register
 * stores an entry, Load hands out a pointer to it, and Instantiate looks the path up again and
 * runs the builder found there.
 */
#include "engine/core/Resources.h"

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"

namespace engine {

void Resources::Register(std::string path, Builder build, bool uiRoot) {
  auto& prefabs = Engine::Require().prefabs();
  auto entry = std::make_unique<Engine::PrefabEntry>();
  entry->path = path;
  size_t slash = path.rfind('/');
  // "UI/MessagePop" is named "MessagePop"; a path without a slash is its own name.
  entry->name = slash == std::string::npos ? path : path.substr(slash + 1);
  entry->build = std::move(build);
  entry->ui = uiRoot;
  if (prefabs.count(path)) Debug::LogWarning("Resources: prefab registered again: " + path);
  prefabs[path] = std::move(entry);
}

const Prefab* Resources::Load(std::string_view path) {
  auto& prefabs = Engine::Require().prefabs();
  auto it = prefabs.find(path);
  return it == prefabs.end() ? nullptr : it->second.get();
}

SceneObject* Instantiate(const Prefab* prefab, SceneObject* parent) {
  if (!prefab) {
    Debug::LogError("Instantiate: the template is null");
    return nullptr;
  }
  Engine& e = Engine::Require();
  auto it = e.prefabs().find(prefab->path);
  if (it == e.prefabs().end()) {
    Debug::LogError("Instantiate: unknown template " + prefab->path);
    return nullptr;
  }
  // Copy the builder: building may register prefabs and move the map's entries.
  auto build = it->second->build;
  // The root is built under the limbo object, and SetParent below moves it out; a null parent
  // makes it a scene root.
  SceneObject* root = SceneObject::CreateIn(prefab->name, nullptr, it->second->ui, true);
  if (build) build(*root);
  // The builder may have destroyed its own root.
  if (!root->IsAlive()) return nullptr;
  root->SetParent(parent, false);
  return root;
}

}  // namespace engine
