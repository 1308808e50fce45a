/*
 * Runs coroutines as tasks in reusable slots. Start resumes a routine at once; when it awaits
 * something, Park records the wait and queues an entry for the right phase, and the engine hooks
 * drain those queues and resume the innermost suspended frame. A nested routine shares the slot of
 * its root, so a stop or an escaped exception ends the whole chain. Finish raises the slot's
 * generation, which makes old handles and queued entries stale, so they need not be searched for
 * and removed.
 */
#include "engine/routine/RoutineSystem.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {
// Frame times are floats summed into a double clock; a wait whose end lies within this much of the
// clock counts as reached, so ten frames of 0.1 s end a 1 s wait.
constexpr double kClockTolerance = 1e-5;

double NonNegative(double seconds) { return seconds > 0.0 ? seconds : 0.0; }  // NaN too
}  // namespace

bool RoutineHandle::Running() const {
  Engine* e = Engine::Current();
  // The stored pointer is compared before it is dereferenced, so a handle from another engine, or
  // one read with no current engine, answers false.
  if (!system_ || !e || e->FindSystem<RoutineSystem>() != system_) return false;
  return system_->IsRunning(*this);
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    throw;
  } catch (const std::exception& e) {
    Debug::LogError(std::string("a routine failed: ") + e.what());
  } catch (...) {
    Debug::LogError("a routine failed");
  }
  // The flag sits on the task, not on the promise, so a failure in a nested routine also ends the
  // routines around it.
  if (system) system->tasks_[task].failed = true;
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  promise_type& p = h.promise();
  if (p.system && p.parent) {
    RoutineSystem::Task& t = p.system->tasks_[p.task];
    // After a failure the parent is not continued: the no-op handle gives control back to Resume,
    // which finishes the task from its root.
    if (!t.failed) {
      t.leaf = p.parent;
      return p.parent;
    }
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(Handle parent) noexcept {
  promise_type& pp = parent.promise();
  promise_type& cp = child.promise();
  cp.system = pp.system;
  cp.task = pp.task;
  cp.parent = parent;
  // The child joins its parent's task and becomes the frame that the next Resume continues.
  // Returning it starts it at once, without a trip through a queue.
  if (pp.system) pp.system->tasks_[pp.task].leaf = child;
  return child;
}

void detail::Suspend(Routine::promise_type& promise, const WaitRecord& wait) {
  if (promise.system) promise.system->Park(promise.task, wait);
}

RoutineSystem::RoutineSystem(Engine& engine) : engine_(engine) {
  hooks_[0] = engine_.AddHook(Phase::Routines, [this] { RunFramePass(); });
  hooks_[1] = engine_.AddHook(Phase::EndOfFrame, [this] { RunListPass(endOfFrameList_); });
  hooks_[2] = engine_.AddHook(Phase::AfterPhysics, [this] { RunListPass(fixedList_); });
  deactivatedListener_ = engine_.onComponentDeactivated.Add([this](Component* c) { StopAll(c); });
  destroyedListener_ = engine_.onComponentDestroyed.Add([this](Component* c) { StopAll(c); });
}

RoutineSystem::~RoutineSystem() {
  // Callbacks are detached first, so none reaches the system while its frames are being destroyed.
  for (Engine::HookId id : hooks_) engine_.RemoveHook(id);
  engine_.onComponentDeactivated.Remove(deactivatedListener_);
  engine_.onComponentDestroyed.Remove(destroyedListener_);
  for (Task& t : tasks_) {
    if (!t.live) continue;
    // Marked dead before the frame goes, so a destructor that stops this same routine finds it
    // already ended.
    t.live = false;
    if (Routine::Handle root = std::exchange(t.root, {})) root.destroy();
  }
}

RoutineHandle RoutineSystem::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  // A refused routine has not run a single step; its frame is destroyed along with the parameter.
  if (!owner || !owner->IsAlive() || !owner->gameObject() || !owner->gameObject()->activeInHierarchy()) {
    Debug::LogError("StartRoutine: '" + (owner ? owner->name() : std::string()) +
                    "' is not active in the hierarchy; the routine does not run");
    return {};
  }
  uint32_t index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
  } else {
    index = static_cast<uint32_t>(tasks_.size());
    tasks_.emplace_back();
  }
  Task& t = tasks_[index];
  t.live = true;
  t.stopRequested = false;
  t.failed = false;
  t.running = 0;
  t.owner = Ref<Component>(owner);
  // Kept beside the Ref because Unlink still needs the key after the component has gone.
  t.ownerKey = owner;
  t.root = t.leaf = routine.Release();
  t.root.promise().system = this;
  t.root.promise().task = index;
  t.waiters.clear();
  t.waitId = 0;
  Link(index);
  ++running_;
  // Taken before the first step, which may finish the routine and raise the generation; the caller
  // then gets a handle that reads as not running.
  RoutineHandle handle(this, index, t.generation);
  Resume(index);
  return handle;
}

void RoutineSystem::Stop(const RoutineHandle& handle, const Component* owner) {
  if (handle.system_ != this || !IsRunning(handle)) return;
  Task& t = tasks_[handle.index_];
  if (owner && t.ownerKey != owner) return;
  // A frame cannot be destroyed while it executes, so the stop is only noted and Resume carries it
  // out after the next suspension.
  if (t.running > 0) {
    t.stopRequested = true;
  } else {
    Finish(handle.index_);
  }
}

void RoutineSystem::StopAll(const Component* owner) {
  // Re-read the list after every stop: a finishing routine's locals may start or stop others.
  for (;;) {
    auto it = ownerHeads_.find(owner);
    if (it == ownerHeads_.end()) return;
    // Tasks already asked to stop stay linked until they suspend; without skipping them this loop
    // would not end.
    uint32_t i = it->second;
    while (i != kNone && tasks_[i].stopRequested) i = tasks_[i].nextOfOwner;
    if (i == kNone) return;
    if (tasks_[i].running > 0) {
      tasks_[i].stopRequested = true;
    } else {
      Finish(i);
    }
  }
}

bool RoutineSystem::IsRunning(const RoutineHandle& handle) const {
  if (handle.system_ != this || handle.index_ >= tasks_.size()) return false;
  const Task& t = tasks_[handle.index_];
  return t.live && t.generation == handle.generation_;
}

RoutineSystem::Task* RoutineSystem::Live(const Entry& e) {
  if (e.index >= tasks_.size()) return nullptr;
  Task& t = tasks_[e.index];
  // All three must match: the generation rejects a reused slot, the wait id an entry left from an
  // earlier wait of the same routine.
  return (t.live && t.generation == e.generation && t.waitId == e.wait) ? &t : nullptr;
}

void RoutineSystem::Park(uint32_t index, const detail::WaitRecord& wait) {
  Task& t = tasks_[index];
  const Engine::TimeState& time = engine_.time();
  t.wait = wait;
  t.waitId = ++lastWaitId_;
  t.waitFrame = time.frameCount;
  t.woken = false;
  if (wait.kind == detail::WaitKind::Seconds) t.waitUntil = time.time + NonNegative(wait.seconds);
  if (wait.kind == detail::WaitKind::Realtime) t.waitUntil = time.realtime + NonNegative(wait.seconds);
  if (t.stopRequested) return;  // ends as soon as it has suspended
  Entry e{index, t.generation, t.waitId};
  switch (wait.kind) {
    case detail::WaitKind::EndOfFrame:
      endOfFrameList_.push_back(e);
      break;
    case detail::WaitKind::FixedUpdate:
      fixedList_.push_back(e);
      break;
    case detail::WaitKind::Routine: {
      const RoutineHandle& target = wait.routine;
      // A routine waiting for itself would hang, and an ended target wakes nobody, so both are
      // queued as already woken.
      if (IsRunning(target) && target.index_ != index) {
        tasks_[target.index_].waiters.push_back(e);
      } else {
        t.woken = true;
        frameList_.push_back(e);
        woken_ = true;
      }
      break;
    }
    default:
      frameList_.push_back(e);
      break;
  }
}

void RoutineSystem::Resume(uint32_t index) {
  Task& t = tasks_[index];
  if (!t.live) return;
  if (!t.owner) {  // its component went away without telling us
    if (t.running == 0) Finish(index);
    return;
  }
  ++t.running;
  // The routine may start others and grow tasks_ meanwhile, and t is used afterwards, so growth
  // must not move existing tasks.
  t.leaf.resume();
  --t.running;
  if (t.running == 0 && (t.stopRequested || t.failed || t.root.done())) Finish(index);
}

void RoutineSystem::Finish(uint32_t index) {
  Task& t = tasks_[index];
  if (!t.live) return;
  t.live = false;
  ++t.generation;
  --running_;
  // Must come before ownerKey is cleared, since the list head is found by that key.
  Unlink(index);
  for (const Entry& w : t.waiters) {
    if (Task* waiter = Live(w)) {
      waiter->woken = true;
      frameList_.push_back(w);
      woken_ = true;
    }
  }
  t.waiters.clear();
  t.owner.reset();
  t.ownerKey = nullptr;
  t.leaf = {};
  Routine::Handle root = std::exchange(t.root, {});
  // The slot is free from here on and a destructor run by root.destroy() may reuse it through
  // Start, so t must not be touched after this.
  free_.push_back(index);
  // Last: the frame's locals may start or stop routines as they go.
  if (root) root.destroy();
}

bool RoutineSystem::Ready(Task& t, int frame, double now, double real) {
  if (t.woken) return true;
  // Keeps a wait from ending in the frame in which it began, even one of zero seconds.
  if (frame <= t.waitFrame) return false;
  switch (t.wait.kind) {
    case detail::WaitKind::NextFrame:
      return true;
    case detail::WaitKind::Seconds:
      // A 0.5 s wait parked at 2.0 has waitUntil 2.5: a clock of 2.499995 ends it, 2.4999 does
      // not.
      return now + kClockTolerance >= t.waitUntil;
    case detail::WaitKind::Realtime:
      return real + kClockTolerance >= t.waitUntil;
    case detail::WaitKind::Until:
      // A missing or empty predicate counts as met, so the routine goes on instead of waiting
      // forever.
      return !t.wait.predicate || !*t.wait.predicate || (*t.wait.predicate)();
    case detail::WaitKind::While:
      return !t.wait.predicate || !*t.wait.predicate || !(*t.wait.predicate)();
    default:
      return false;
  }
}

void RoutineSystem::RunFramePass() {
  // Passes share scratch_, so one entered from inside another is skipped.
  if (inPass_) return;
  inPass_ = true;
  const Engine::TimeState& time = engine_.time();
  const int frame = time.frameCount;
  const double now = time.time;
  const double real = time.realtime;
  // Waits that begin during the pass land in the emptied frameList_, not in the list being walked.
  scratch_.swap(frameList_);
  for (size_t i = 0; i < scratch_.size(); ++i) {
    const Entry e = scratch_[i];
    Task* t = Live(e);
    if (!t) continue;
    bool ready = false;
    try {
      ready = Ready(*t, frame, now, real);
    } catch (const std::exception& ex) {
      Debug::LogError(std::string("a routine's wait condition failed: ") + ex.what());
      t->failed = true;
    } catch (...) {
      Debug::LogError("a routine's wait condition failed");
      t->failed = true;
    }
    t = Live(e);  // the predicate may have stopped it
    if (!t) continue;
    if (t->failed) {
      if (t->running == 0) Finish(e.index);
    } else if (ready) {
      Resume(e.index);
    } else {
      frameList_.push_back(e);
    }
  }
  scratch_.clear();
  // Routines whose awaited routine ended during this pass continue in it.
  while (woken_) {
    woken_ = false;
    scratch_.swap(frameList_);
    for (size_t i = 0; i < scratch_.size(); ++i) {
      const Entry e = scratch_[i];
      Task* t = Live(e);
      if (!t) continue;
      // Predicates and clocks are not checked again here, which keeps the test to once per frame.
      if (t->woken) {
        Resume(e.index);
      } else {
        frameList_.push_back(e);
      }
    }
    scratch_.clear();
  }
  inPass_ = false;
}

void RoutineSystem::RunListPass(std::vector<Entry>& list) {
  if (inPass_) return;
  inPass_ = true;
  // A routine that waits for the same phase again is queued in the emptied list and resumes in the
  // next pass.
  scratch_.swap(list);
  for (size_t i = 0; i < scratch_.size(); ++i) {
    if (Live(scratch_[i])) Resume(scratch_[i].index);
  }
  scratch_.clear();
  inPass_ = false;
}

void RoutineSystem::Link(uint32_t index) {
  Task& t = tasks_[index];
  auto [it, inserted] = ownerHeads_.try_emplace(t.ownerKey, index);
  t.prevOfOwner = kNone;
  // New tasks go to the front: starting A, B and C on one owner gives C, B, A, so StopAll reaches
  // the newest first.
  t.nextOfOwner = inserted ? kNone : it->second;
  if (!inserted) {
    tasks_[it->second].prevOfOwner = index;
    it->second = index;
  }
}

void RoutineSystem::Unlink(uint32_t index) {
  Task& t = tasks_[index];
  if (t.prevOfOwner != kNone) {
    tasks_[t.prevOfOwner].nextOfOwner = t.nextOfOwner;
  } else {
    auto it = ownerHeads_.find(t.ownerKey);
    if (it != ownerHeads_.end()) {
      // The last task takes the map entry with it, so an owner without routines has no entry.
      if (t.nextOfOwner == kNone) {
        ownerHeads_.erase(it);
      } else {
        it->second = t.nextOfOwner;
      }
    }
  }
  if (t.nextOfOwner != kNone) tasks_[t.nextOfOwner].prevOfOwner = t.prevOfOwner;
  t.prevOfOwner = t.nextOfOwner = kNone;
}

}  // namespace engine
