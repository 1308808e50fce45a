/*
 * Finds or creates the component that carries the routines, and drops finished runs from its list
 * each frame. Awake records the engine and publishes the instance; lookups compare that engine
 * with the current one, so a stale host is passed over and replaced on demand.
 */
#include "framework/RunHost.h"

#include <cstddef>

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "framework/Run.h"

engine::Ref<RunHost> RunHost::instance;

RunHost* RunHost::Instance() {
  RunHost* host = instance.get();
  // A host of an engine that has since been replaced, or one on its way out, is no host.
  if (!host || host->engine_ != engine::Engine::Current() || host->gameObject()->IsDestroyPending()) return nullptr;
  return host;
}

RunHost* RunHost::Require() {
  if (RunHost* host = Instance()) return host;
  if (!engine::Engine::Current()) return nullptr;
  engine::SceneObject* obj = engine::SceneObject::Create("RunHost");
  engine::SceneObject::DontDestroyOnLoad(obj);
  return obj->AddComponent<RunHost>();
}

std::shared_ptr<Run> RunHost::Add(std::shared_ptr<Run> run) {
  if (run) runs.push_back(run);
  return run;
}

void RunHost::Awake() {
  engine_ = engine::Engine::Current();
  instance = this;
}

void RunHost::Update() {
  // Walks backwards so that an erase shifts only entries already visited.
  for (size_t i = runs.size(); i-- > 0;) {
    if (runs[i]->IsDone()) runs.erase(runs.begin() + static_cast<std::ptrdiff_t>(i));
  }
}
