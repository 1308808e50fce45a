#pragma once
// The headless engine: owns the scene objects and drives them with Step(realDt).
//
// Frame order of Step (keep in sync with ARCHITECTURE.md 2.2):
//  1. Network        network completions are delivered;
//  2. fixed steps    (0.02 s of scaled time each): FixedUpdate, Physics hooks, AfterPhysics hooks;
//  3. Start for components not yet started, then Update in creation order;
//  4. Routines, then TimedCalls hooks;
//  5. Tweens, then Animation hooks;
//  6. LateUpdate;
//  7. EndOfFrame hooks;
//  8. deferred destruction, then a pending scene load;
//  9. StoreFlush hooks.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Settings.h"

namespace engine {

enum class Phase : uint8_t {
  Network,
  Physics,
  AfterPhysics,
  Routines,
  TimedCalls,
  Tweens,
  Animation,
  EndOfFrame,
  StoreFlush,
  Count
};

// A per-engine service (routines, tweens, physics, stores ...), created on first use.
class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
};

class Engine {
 public:
  explicit Engine(Settings settings = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine the static accessors (Time, SceneManager, Application ...) read.
  static Engine* Current();
  static Engine& Require();

  void Step(float realDt);

  // Hooks run in their phase by ascending order, then by registration. A hook added while hooks
  // run joins its phase once that run is over (so from the next frame for its own phase).
  using HookId = int;
  HookId AddHook(Phase phase, std::function<void()> fn, int order = 0);
  void RemoveHook(HookId id);

  template <class T>
  T& System() {
    auto key = std::type_index(typeid(T));
    auto it = systemIndex_.find(key);
    if (it != systemIndex_.end()) return *static_cast<T*>(systems_[it->second].get());
    auto sys = std::make_unique<T>(*this);
    T* raw = sys.get();
    systemIndex_.emplace(key, systems_.size());
    systems_.push_back(std::move(sys));
    return *raw;
  }
  template <class T>
  T* FindSystem() {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    return it == systemIndex_.end() ? nullptr : static_cast<T*>(systems_[it->second].get());
  }

  // Application life.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  void Quit();
  bool quitDone() const { return quitDone_; }

  Event<bool> onPause;                         // after the components' OnApplicationPause
  Event<> onQuit;                              // after the components' OnApplicationQuit
  Event<Component*> onComponentDeactivated;    // its object left the active hierarchy
  Event<Component*> onComponentDestroyed;      // just before it is torn down
  Event<const std::string&> onSceneLoaded;

  Settings& settings() { return settings_; }

  // Roots of the loaded objects (persistent ones included), in creation order.
  const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
  void ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive = true);

  // State read through the static accessors.
  struct TimeState {
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.0f;
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    double realtime = 0.0;
    int64_t fixedSteps = 0;
    int frameCount = 0;
    bool inFixed = false;
  };
  TimeState& time() { return time_; }

  struct AppState {
    int targetFrameRate = -1;
    int vSyncCount = 1;  // recorded only: headless there is no display to wait for
    bool quitRequested = false;
    std::vector<std::string> openedUrls;
  };
  AppState& app() { return app_; }

  struct SceneState {
    std::vector<std::pair<std::string, std::function<void()>>> builders;
    std::string activeName;
    int activeIndex = -1;
    int pendingIndex = -1;
  };
  SceneState& scenes() { return scenes_; }

  struct PrefabEntry : Prefab {
    std::function<void(SceneObject&)> build;
    bool ui = false;
  };
  std::map<std::string, std::unique_ptr<PrefabEntry>, std::less<>>& prefabs() { return prefabs_; }

  int NextInstanceId() { return ++lastInstanceId_; }

 private:
  friend class SceneObject;
  friend class Component;
  friend class Object;
  friend class Resources;

  void RunHooks(Phase phase);
  void RunFixedStep();
  void RunStartAndUpdate();
  void RunLateUpdate();
  void ProcessDestroyQueue();
  void LoadPendingScene();
  void CompactRegistry();

  void Register(Component* c);
  void Unregister(Component* c);
  void QueueDestroy(Object* obj, float delay);
  void DestroyNow(Object* obj);
  void DestroyObjectTree(SceneObject* obj);
  void DestroyComponentNow(Component* c);
  void AddRoot(std::unique_ptr<SceneObject> obj);
  std::unique_ptr<SceneObject> TakeRoot(SceneObject* obj);
  SceneObject* limbo() { return limbo_.get(); }

  struct Hook {
    HookId id;
    int order;
    std::function<void()> fn;
  };

  Settings settings_;
  TimeState time_;
  AppState app_;
  SceneState scenes_;
  std::map<std::string, std::unique_ptr<PrefabEntry>, std::less<>> prefabs_;

  std::vector<std::unique_ptr<SceneObject>> roots_;
  std::unique_ptr<SceneObject> limbo_;  // inactive holder of objects under construction
  std::vector<Component*> registry_;    // frame-call components in creation order; null = gone
  size_t registryHoles_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> startScratch_;

  struct PendingDestroy {
    Ref<Object> target;
    double at;
  };
  std::vector<PendingDestroy> destroyQueue_;
  std::vector<PendingDestroy> destroyScratch_;

  std::vector<Hook> hooks_[static_cast<size_t>(Phase::Count)];
  std::vector<std::pair<Phase, Hook>> pendingHooks_;  // added while hooks ran
  HookId lastHookId_ = 0;
  int hookDepth_ = 0;

  std::vector<std::unique_ptr<EngineSystem>> systems_;
  std::map<std::type_index, size_t> systemIndex_;

  int lastInstanceId_ = 0;
  int destroyDepth_ = 0;
  bool paused_ = false;
  bool quitDone_ = false;
  bool tearingDown_ = false;
  Engine* previous_ = nullptr;
};

namespace detail {
template <class T>
void CollectOfType(SceneObject& o, std::vector<T*>& out, bool includeInactive, bool firstOnly) {
  if (!includeInactive && !o.activeInHierarchy()) return;
  if (o.IsDestroyPending()) return;
  for (const auto& c : o.components()) {
    if (auto* t = dynamic_cast<T*>(c.get())) {
      if (includeInactive || c->enabled()) {
        out.push_back(t);
        if (firstOnly) return;
      }
    }
  }
  for (int i = 0; i < o.childCount(); ++i) {
    CollectOfType<T>(*o.GetChild(i), out, includeInactive, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
}  // namespace detail

// Searches over the loaded objects (persistent ones included), in hierarchy order.
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (const auto& r : Engine::Require().roots()) detail::CollectOfType<T>(*r, out, includeInactive, false);
  return out;
}

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (const auto& r : Engine::Require().roots()) {
    detail::CollectOfType<T>(*r, out, includeInactive, true);
    if (!out.empty()) return out.front();
  }
  return nullptr;
}

}  // namespace engine
