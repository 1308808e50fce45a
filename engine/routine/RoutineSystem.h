#pragma once
// The per-engine scheduler behind Component::StartRoutine (see Routine.h for the timing rules).
// Routines live in reusable slots; the waits of the three phases sit in plain index lists, so a frame
// with many waiting routines allocates nothing.
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {

class Component;

class RoutineSystem : public EngineSystem {
 public:
  explicit RoutineSystem(Engine& engine);
  ~RoutineSystem() override;

  // Runs the first step now. Refused (logged, nothing runs) when the component's object is not
  // active in the hierarchy or the component is gone.
  RoutineHandle Start(Component* owner, Routine routine);
  // Stops a routine of `owner` (any owner when null); unknown or ended handles are ignored.
  void Stop(const RoutineHandle& handle, const Component* owner = nullptr);
  void StopAll(const Component* owner);

  bool IsRunning(const RoutineHandle& handle) const;
  int RunningCount() const { return running_; }

 private:
  friend void detail::Suspend(Routine::promise_type& promise, const detail::WaitRecord& wait);
  friend struct Routine::FinalAwaiter;
  friend struct Routine::promise_type;
  friend struct Routine::NestedAwaiter;

  struct Entry {
    uint32_t index;
    uint32_t generation;
    uint32_t wait;  // the wait this entry was made for; stale once the routine moved on
  };

  struct Task {
    uint32_t generation = 1;
    bool live = false;
    bool stopRequested = false;
    bool failed = false;
    bool woken = false;  // its awaited routine has ended
    int running = 0;  // depth of resumptions on the stack
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    uint32_t prevOfOwner = kNone;
    uint32_t nextOfOwner = kNone;
    Routine::Handle root;
    Routine::Handle leaf;  // the innermost nested routine, the one that waits
    detail::WaitRecord wait;
    uint32_t waitId = 0;
    int waitFrame = 0;
    double waitUntil = 0.0;
    std::vector<Entry> waiters;  // routines awaiting this one's end
  };

  static constexpr uint32_t kNone = UINT32_MAX;

  Task* Live(const Entry& e);
  void Park(uint32_t task, const detail::WaitRecord& wait);
  void Resume(uint32_t task);
  void Finish(uint32_t task);
  bool Ready(Task& t, int frame, double now, double real);
  void RunFramePass();
  void RunListPass(std::vector<Entry>& list);
  void Link(uint32_t task);
  void Unlink(uint32_t task);

  Engine& engine_;
  std::deque<Task> tasks_;  // stable addresses: a resumption may start more routines
  std::vector<uint32_t> free_;
  std::unordered_map<const Component*, uint32_t> ownerHeads_;
  std::vector<Entry> frameList_;
  std::vector<Entry> endOfFrameList_;
  std::vector<Entry> fixedList_;
  std::vector<Entry> scratch_;
  uint32_t lastWaitId_ = 0;
  int running_ = 0;
  bool woken_ = false;
  bool inPass_ = false;
  Engine::HookId hooks_[3] = {0, 0, 0};
  Event<Component*>::Handle deactivatedListener_ = 0;
  Event<Component*>::Handle destroyedListener_ = 0;
};

}  // namespace engine
