#pragma once
// Suspendable routines: C++20 coroutines started on a component and resumed by the engine.
//
//   engine::Routine Blink(engine::SceneObject* light) {
//     for (int i = 0; i < 3; ++i) {
//       light->SetActive(!light->activeSelf());
//       co_await engine::WaitForSeconds{0.5f};
//     }
//   }
//   engine::RoutineHandle h = component->StartRoutine(Blink(light));
//
// The first step runs inside StartRoutine, up to the first wait. Later steps run only inside
// Engine::Step, single-threaded:
//   NextFrame, WaitForSeconds (scaled), WaitForSecondsRealtime, WaitUntil, WaitWhile
//       resume in the Routines phase, never in the frame in which the wait began. A seconds wait ends in
//       the first frame whose clock has reached its end (a time scale of 0 holds scaled waits only);
//       a predicate is tested once per frame.
//   WaitForEndOfFrame   resumes in the EndOfFrame phase of the current frame (of the next one when the
//       wait began in that phase or between frames).
//   WaitForFixedUpdate  resumes after the physics of the next fixed step.
//   co_await Routine    runs a nested routine on the same component at once and continues as soon as it
//       ends; stopping the outer routine stops the nested one.
//   co_await RoutineHandle  waits for a routine started anywhere (on another component too) to end for
//       any reason: it completed, was stopped, or its component went away. The waiter resumes in the
//       Routines phase in which that happens, or the next one.
// Anything else to wait for (a request, a flag) is a WaitUntil over it.
// A routine ends when its component is destroyed or its object leaves the active hierarchy; disabling
// only the component does not stop it. A routine stopped while it runs (it deactivated its own object,
// say) runs on to its next wait and ends there. An exception that escapes a routine is logged and ends
// it, together with the routines it is nested in.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace engine {

class RoutineSystem;

// The handle of a started routine; it reads as not running once the routine has ended.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  bool Running() const;
  explicit operator bool() const { return Running(); }

  struct Awaiter;
  Awaiter operator co_await() const;

 private:
  friend class RoutineSystem;
  RoutineHandle(const RoutineSystem* system, uint32_t index, uint32_t generation)
      : system_(system), index_(index), generation_(generation) {}
  const RoutineSystem* system_ = nullptr;
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

// The coroutine type of a routine. A Routine does nothing until it is started (StartRoutine) or
// awaited by a running routine; one that is never started is simply discarded.
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(Handle h) noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const noexcept {}
    void unhandled_exception() noexcept;

    RoutineSystem* system = nullptr;
    uint32_t task = 0;
    Handle parent;  // the routine that awaits this one inline
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      Reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { Reset(); }

  bool valid() const { return static_cast<bool>(handle_); }

  struct NestedAwaiter {
    Handle child;
    ~NestedAwaiter() {
      if (child) child.destroy();
    }
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}
  };
  NestedAwaiter operator co_await() && noexcept { return NestedAwaiter{std::exchange(handle_, {})}; }

 private:
  friend class RoutineSystem;
  explicit Routine(Handle h) : handle_(h) {}
  Handle Release() { return std::exchange(handle_, {}); }
  void Reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_;
};

namespace detail {

enum class WaitKind : uint8_t { NextFrame, Seconds, Realtime, Until, While, EndOfFrame, FixedUpdate, Routine };

struct WaitRecord {
  WaitKind kind = WaitKind::NextFrame;
  double seconds = 0.0;
  const std::function<bool()>* predicate = nullptr;
  RoutineHandle routine;
};

// Parks the running routine on a wait; defined by the routine system.
void Suspend(Routine::promise_type& promise, const WaitRecord& wait);

template <WaitKind K>
struct SimpleWait {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const { Suspend(h.promise(), WaitRecord{K, 0.0, nullptr, {}}); }
  void await_resume() const noexcept {}
};

}  // namespace detail

// Resume in the next frame's Routines phase.
struct NextFrame : detail::SimpleWait<detail::WaitKind::NextFrame> {};
// Resume at the end of the current frame.
struct WaitForEndOfFrame : detail::SimpleWait<detail::WaitKind::EndOfFrame> {};
// Resume after the next fixed step's physics.
struct WaitForFixedUpdate : detail::SimpleWait<detail::WaitKind::FixedUpdate> {};

// Seconds of scaled game time.
struct WaitForSeconds {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::Suspend(h.promise(), {detail::WaitKind::Seconds, seconds, nullptr, {}});
  }
  void await_resume() const noexcept {}
};

// Seconds of real time, not affected by the time scale.
struct WaitForSecondsRealtime {
  float seconds = 0.0f;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::Suspend(h.promise(), {detail::WaitKind::Realtime, seconds, nullptr, {}});
  }
  void await_resume() const noexcept {}
};

// Until the predicate answers true (tested once per frame, from the next frame on).
struct WaitUntil {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::Suspend(h.promise(), {detail::WaitKind::Until, 0.0, &predicate, {}});
  }
  void await_resume() const noexcept {}
};

// While the predicate answers true (tested once per frame, from the next frame on).
struct WaitWhile {
  std::function<bool()> predicate;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const {
    detail::Suspend(h.promise(), {detail::WaitKind::While, 0.0, &predicate, {}});
  }
  void await_resume() const noexcept {}
};

struct RoutineHandle::Awaiter {
  RoutineHandle target;
  bool await_ready() const { return !target.Running(); }
  void await_suspend(Routine::Handle h) const {
    detail::Suspend(h.promise(), {detail::WaitKind::Routine, 0.0, nullptr, target});
  }
  void await_resume() const noexcept {}
};

inline RoutineHandle::Awaiter RoutineHandle::operator co_await() const { return Awaiter{*this}; }

}  // namespace engine
