#pragma once
// Timed calls of components (Component::Invoke / CancelInvoke / IsInvoking), in scaled game time.
//
// - A call runs in the TimedCalls phase of the first frame after the one it was scheduled in whose
//   game clock has reached its time; calls due in the same frame run in order of time, then of
//   scheduling. A time scale of 0 holds them.
// - One pending call per component and key: Invoke with a key that is already pending replaces it
//   (new function, new time).
// - A pending call still runs while its object is inactive; only CancelInvoke and the component's
//   destruction drop it. A pooled object's timed return relies on this: the return it scheduled when it
//   was activated fires even if something else deactivated it first (returning an object that is
//   already back in its pool is harmless), and its next activation schedules a fresh return under the
//   same key instead of leaving an earlier one behind to pull it back too soon.
// - Pending calls of a destroyed component never run.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

namespace engine {

class TimedCallSystem : public EngineSystem {
 public:
  explicit TimedCallSystem(Engine& engine);
  ~TimedCallSystem() override;

  void Invoke(Component* owner, std::string key, std::function<void()> fn, float delay);
  void Cancel(const Component* owner, std::string_view key);
  void CancelAll(const Component* owner);
  bool IsPending(const Component* owner, std::string_view key) const;
  bool IsPending(const Component* owner) const;

 private:
  struct Call {
    Ref<Component> owner;
    const Component* ownerKey = nullptr;
    std::string key;
    std::function<void()> fn;
    double due = 0.0;
    int frame = 0;
    uint64_t seq = 0;
  };

  void RunDue();
  // Drops matching calls taken out for the running pass and not yet run.
  void CancelRunning(const Component* owner, const std::string_view* key);

  Engine& engine_;
  std::vector<Call> pending_;
  std::vector<Call> running_;  // the calls due in the current pass, in running order
  size_t runningNext_ = 0;
  uint64_t lastSeq_ = 0;
  Engine::HookId hook_ = 0;
  Event<Component*>::Handle destroyedListener_ = 0;
};

}  // namespace engine
