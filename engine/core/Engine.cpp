/*
 * Runs the frame loop and owns the object trees, the systems and the scene list. Step sets the
 * clock once, then runs the component hooks and the phase hooks in a fixed order, and leaves
 * queued destroys and scene changes to the end of the frame. Components belong to their objects;
 * registry_ holds plain pointers to them in registration order. Since hooks may add or destroy
 * things while a list is being walked, removed entries are blanked first and taken out later.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"

namespace engine {

namespace {
// The engine made last. Each engine remembers the one before it and puts it back on destruction,
// so nested engines must end in reverse order.
Engine* g_current = nullptr;
}

Engine::Engine(Settings settings) : settings_(std::move(settings)), previous_(g_current) {
  g_current = this;
  limbo_.reset(new SceneObject("[limbo]", false));
  // The flags are set directly because this object stands outside roots_ and must be inactive from
  // the start, without running any activation hooks.
  limbo_->activeSelf_ = false;
  limbo_->activeInHierarchy_ = false;
  // The default is so large that the frame time is in effect not capped.
  time_.maximumDeltaTime = static_cast<float>(settings_.GetDouble("engine.maximum_delta_time", 1e9));
  time_.fixedDeltaTime = static_cast<float>(settings_.GetDouble("engine.fixed_delta_time", 0.02));
}

Engine::~Engine() {
  // Lets destroys made from within hooks happen at once, since no later frame would work off the
  // queue.
  tearingDown_ = true;
  while (!roots_.empty()) DestroyObjectTree(roots_.back().get());
  // Objects go before the systems and g_current is restored last, so OnDisable and OnDestroy can
  // still reach both the systems and this engine.
  if (limbo_) DestroyObjectTree(limbo_.get());
  limbo_.reset();
  while (!systems_.empty()) systems_.pop_back();
  systemIndex_.clear();
  g_current = previous_;
}

Engine* Engine::Current() { return g_current; }

Engine& Engine::Require() {
  if (!g_current) {
    Debug::LogError("no engine is running");
    std::abort();
  }
  return *g_current;
}

Engine::HookId Engine::AddHook(Phase phase, std::function<void()> fn, int order) {
  // Ids start at 1, which leaves 0 free to mark a removed hook.
  HookId id = ++lastHookId_;
  // The lists must not move under a running hook.
  if (hookDepth_ > 0) {
    pendingHooks_.emplace_back(phase, Hook{id, order, std::move(fn)});
    return id;
  }
  auto& list = hooks_[static_cast<size_t>(phase)];
  // Inserts before the first hook of a higher order, so equal orders run in the order they were
  // added: with 0 and 1000 present, a new 0 goes between them.
  auto pos = std::find_if(list.begin(), list.end(), [order](const Hook& h) { return h.order > order; });
  list.insert(pos, Hook{id, order, std::move(fn)});
  return id;
}

void Engine::RemoveHook(HookId id) {
  std::erase_if(pendingHooks_, [id](const auto& p) { return p.second.id == id; });
  for (auto& list : hooks_) {
    for (auto& h : list) {
      if (h.id == id) {
        // The slot is blanked and stays in place while hooks run, because RunHooks walks the list
        // by index.
        h.id = 0;
        h.fn = nullptr;
      }
    }
    if (hookDepth_ == 0) std::erase_if(list, [](const Hook& h) { return h.id == 0; });
  }
}

void Engine::RunHooks(Phase phase) {
  auto& list = hooks_[static_cast<size_t>(phase)];
  ++hookDepth_;
  // The depth count covers hooks that run hooks; just the outermost call cleans up and merges. A
  // hook added meanwhile for a later phase still runs this frame, one for the same phase waits for
  // the next time it comes round.
  const size_t n = list.size();
  for (size_t i = 0; i < n && i < list.size(); ++i) {
    if (list[i].id != 0 && list[i].fn) list[i].fn();
  }
  --hookDepth_;
  if (hookDepth_ == 0) {
    for (auto& l : hooks_) {
      if (std::any_of(l.begin(), l.end(), [](const Hook& h) { return h.id == 0; })) {
        std::erase_if(l, [](const Hook& h) { return h.id == 0; });
      }
    }
    for (auto& [ph, h] : pendingHooks_) {
      auto& l = hooks_[static_cast<size_t>(ph)];
      int order = h.order;
      l.insert(std::find_if(l.begin(), l.end(), [order](const Hook& x) { return x.order > order; }), std::move(h));
    }
    pendingHooks_.clear();
  }
}

void Engine::Step(float realDt) {
  // Written as a negation so that NaN becomes 0 as well as negative times.
  if (!(realDt >= 0.0f)) realDt = 0.0f;
  TimeState& t = time_;
  ++t.frameCount;
  t.realtime += realDt;
  t.unscaledDeltaTime = realDt;
  t.unscaledTime += realDt;
  // The cap applies before the scale: 0.5 s with a cap of 0.1 and a scale of 2 gives 0.2. The
  // unscaled and real times are not capped.
  t.deltaTime = std::min(realDt, t.maximumDeltaTime) * t.timeScale;
  t.time += t.deltaTime;

  RunHooks(Phase::Network);
  RunFixedStep();
  RunStartAndUpdate();
  RunHooks(Phase::Routines);
  RunHooks(Phase::TimedCalls);
  RunHooks(Phase::Tweens);
  RunHooks(Phase::Animation);
  RunLateUpdate();
  RunHooks(Phase::EndOfFrame);
  ProcessDestroyQueue();
  LoadPendingScene();
  // Must stay outside the loops over registry_, as it moves components to new indexes.
  CompactRegistry();
  RunHooks(Phase::StoreFlush);
}

void Engine::RunFixedStep() {
  TimeState& t = time_;
  // A step of 0 would keep the loop below from ending.
  if (t.fixedDeltaTime <= 0.0f) return;
  const double step = t.fixedDeltaTime;
  // Catches up in whole steps and leaves the rest for later frames: at time 0.05 with step 0.02 it
  // runs for 0.02 and 0.04. The small margin keeps rounding from delaying a step that is due.
  while (t.fixedTime + step <= t.time + 1e-7) {
    t.fixedTime += step;
    ++t.fixedSteps;
    t.inFixed = true;
    const size_t n = registry_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = registry_[i];
      if (c && c->started_ && c->enableCalled_) c->FixedUpdate();
    }
    RunHooks(Phase::Physics);
    RunHooks(Phase::AfterPhysics);
    t.inFixed = false;
  }
}

void Engine::RunStartAndUpdate() {
  // Components created inside a Start land in the emptied pendingStart_ and start next frame;
  // until then started_ keeps them out of the update loops.
  startScratch_.swap(pendingStart_);
  for (size_t i = 0; i < startScratch_.size(); ++i) {
    Component* c = startScratch_[i];
    if (!c || c->started_) continue;
    if (c->enableCalled_) {
      c->started_ = true;
      c->Start();
    } else {
      pendingStart_.push_back(c);  // waits for its first activation
    }
  }
  startScratch_.clear();

  // The size is fixed before the loop, so components added by an Update are not visited; those
  // destroyed leave a null.
  const size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c && c->started_ && c->enableCalled_) c->Update();
  }
}

void Engine::RunLateUpdate() {
  const size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c && c->started_ && c->enableCalled_) c->LateUpdate();
  }
}

void Engine::Register(Component* c) {
  c->registered_ = true;
  c->registryIndex_ = registry_.size();
  registry_.push_back(c);
  pendingStart_.push_back(c);
}

void Engine::Unregister(Component* c) {
  if (!c->registered_) return;
  c->registered_ = false;
  if (c->registryIndex_ < registry_.size() && registry_[c->registryIndex_] == c) {
    // Blanked and not erased, so a loop in progress neither skips nor repeats a component.
    registry_[c->registryIndex_] = nullptr;
    ++registryHoles_;
  }
  // The start lists hold plain pointers too and would otherwise keep one to freed memory.
  for (auto& p : pendingStart_) {
    if (p == c) p = nullptr;
  }
  for (auto& p : startScratch_) {
    if (p == c) p = nullptr;
  }
}

void Engine::CompactRegistry() {
  if (registryHoles_ == 0) return;
  size_t w = 0;
  for (size_t r = 0; r < registry_.size(); ++r) {
    if (Component* c = registry_[r]) {
      // Closes the gaps without changing the order, and each component must learn its new index or
      // Unregister would miss it: in a list of first, null, second, the second moves from 2 to 1.
      c->registryIndex_ = w;
      registry_[w++] = c;
    }
  }
  registry_.resize(w);
  registryHoles_ = 0;
  std::erase(pendingStart_, nullptr);
}

void Engine::QueueDestroy(Object* obj, float delay) {
  if (auto* so = dynamic_cast<SceneObject*>(obj); so && delay <= 0.0f) so->destroyPending_ = true;
  // Due times are in scaled game time, so a delayed destroy waits while the time scale is 0. A
  // negative delay counts as 0.
  destroyQueue_.push_back({Ref<Object>(obj), time_.time + std::max(0.0f, delay)});
}

void Engine::ProcessDestroyQueue() {
  // Destroy hooks may queue more; those due now go in the same frame (bounded).
  for (int round = 0; round < 16 && !destroyQueue_.empty(); ++round) {
    // The swap gives destroy hooks an empty queue to add to while this batch is worked through.
    destroyScratch_.swap(destroyQueue_);
    bool any = false;
    for (auto& d : destroyScratch_) {
      Object* o = d.target.get();
      // The target was already destroyed in some other way, for instance along with its parent.
      if (!o) continue;
      if (d.at <= time_.time + 1e-9) {
        DestroyNow(o);
        any = true;
      } else {
        destroyQueue_.push_back(std::move(d));
      }
    }
    destroyScratch_.clear();
    // Nothing was due, so what remains is waiting for its time and another round would change
    // nothing.
    if (!any) break;
  }
}

void Engine::DestroyNow(Object* obj) {
  if (!obj || !obj->IsAlive()) return;
  if (auto* so = dynamic_cast<SceneObject*>(obj)) {
    DestroyObjectTree(so);
  } else if (auto* c = dynamic_cast<Component*>(obj)) {
    DestroyComponentNow(c);
  }
}

namespace {

// Lists parents before their children, which is also the order in which OnDestroy reaches them.
void MarkDestroying(SceneObject* o, std::vector<SceneObject*>& order) {
  order.push_back(o);
  for (int i = 0; i < o->childCount(); ++i) MarkDestroying(o->GetChild(i), order);
}

}  // namespace

void Engine::DestroyObjectTree(SceneObject* obj) {
  if (obj->destroying_) return;
  if (destroyDepth_ > 0 && !tearingDown_) {
    // A destroy hook destroying more objects: finish this tree first.
    QueueDestroy(obj, 0.0f);
    return;
  }
  ++destroyDepth_;
  // Disable first (the active subtree leaves the hierarchy), then OnDestroy for every awoken component.
  obj->RefreshActive(false);
  // Collected after the disable pass, so that children added or moved by an OnDisable hook are
  // taken into account.
  std::vector<SceneObject*> order;
  MarkDestroying(obj, order);
  for (SceneObject* o : order) {
    // The whole tree is marked before the first OnDestroy, so a hook cannot start routines or
    // timed calls on a part that is about to go.
    o->destroying_ = true;
    o->activeInHierarchy_ = false;
  }
  for (SceneObject* o : order) {
    // The size is read again on each pass, as a hook may add components.
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component* c = o->components_[i].get();
      if (c->destroying_) continue;
      c->destroying_ = true;
      if (c->awoken_ && c != o->transform_) c->OnDestroy();
      onComponentDestroyed.Invoke(c);
    }
  }
  // Nothing is marked dead until all hooks have run, so objects of the tree still find each other
  // alive in OnDestroy.
  for (SceneObject* o : order) {
    for (auto& c : o->components_) {
      Unregister(c.get());
      c->MarkDead();
    }
    o->MarkDead();
  }
  // Takes ownership from whoever holds the tree, the engine for limbo_ and otherwise the parent or
  // root list; the reset then frees it.
  std::unique_ptr<SceneObject> owned;
  if (obj == limbo_.get()) {
    owned = std::move(limbo_);
  } else {
    owned = obj->DetachFromParent();
  }
  owned.reset();
  --destroyDepth_;
}

void Engine::DestroyComponentNow(Component* c) {
  if (c->destroying_) return;
  SceneObject* owner = c->owner_;
  if (owner && c == owner->transform_) {
    Debug::LogError("a Transform cannot be destroyed; destroy its object instead");
    return;
  }
  // While the depth is raised, an object destroyed from these hooks is queued and not destroyed on
  // the spot, which could free the owner in use here.
  ++destroyDepth_;
  c->RunDisable();
  c->destroying_ = true;
  if (c->awoken_) c->OnDestroy();
  onComponentDestroyed.Invoke(c);
  Unregister(c);
  c->MarkDead();
  if (owner) {
    auto& comps = owner->components_;
    auto it = std::find_if(comps.begin(), comps.end(), [c](const auto& p) { return p.get() == c; });
    // This frees the component, so c must not be used afterwards.
    if (it != comps.end()) comps.erase(it);
  }
  --destroyDepth_;
}

void Engine::AddRoot(std::unique_ptr<SceneObject> obj) {
  obj->parent_ = nullptr;
  roots_.push_back(std::move(obj));
}

std::unique_ptr<SceneObject> Engine::TakeRoot(SceneObject* obj) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [obj](const auto& p) { return p.get() == obj; });
  if (it == roots_.end()) return nullptr;
  auto owned = std::move(*it);
  roots_.erase(it);
  return owned;
}

void Engine::LoadPendingScene() {
  if (scenes_.pendingIndex < 0) return;
  int index = scenes_.pendingIndex;
  // Cleared before the builder runs, so a scene requested from inside it is kept for the next
  // frame.
  scenes_.pendingIndex = -1;
  // Gathered first because destroying a root takes it out of roots_. Persistent roots stay.
  std::vector<SceneObject*> doomed;
  for (const auto& r : roots_) {
    if (!r->persistent_) doomed.push_back(r.get());
  }
  for (SceneObject* o : doomed) DestroyObjectTree(o);
  auto& entry = scenes_.builders[static_cast<size_t>(index)];
  scenes_.activeIndex = index;
  scenes_.activeName = entry.first;
  if (entry.second) entry.second();
  onSceneLoaded.Invoke(scenes_.activeName);
}

// Walks depth first, parents before children, and pushes in reverse so that siblings come out in
// their own order. Skipping an inactive object skips everything below it.
void Engine::ForEachObject(const std::function<void(SceneObject&)>& fn, bool includeInactive) {
  std::vector<SceneObject*> stack;
  for (auto it = roots_.rbegin(); it != roots_.rend(); ++it) stack.push_back(it->get());
  while (!stack.empty()) {
    SceneObject* o = stack.back();
    stack.pop_back();
    if (!includeInactive && !o->activeInHierarchy()) continue;
    // Children are pushed after the call, so those added by fn are visited too.
    fn(*o);
    for (int i = o->childCount() - 1; i >= 0; --i) stack.push_back(o->GetChild(i));
  }
}

void Engine::SetPaused(bool paused) {
  if (paused_ == paused) return;
  paused_ = paused;
  const size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    // Disabled components are told as well, provided they are awoken and their object is active.
    // The same holds for Quit.
    if (c && c->awoken_ && c->owner_->activeInHierarchy()) c->OnApplicationPause(paused);
  }
  onPause.Invoke(paused);
}

void Engine::Quit() {
  if (quitDone_) return;
  // Set first, so that a quit hook calling Quit again does not repeat the round.
  quitDone_ = true;
  const size_t n = registry_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = registry_[i];
    if (c && c->awoken_ && c->owner_->activeInHierarchy()) c->OnApplicationQuit();
  }
  onQuit.Invoke();
}

}  // namespace engine
