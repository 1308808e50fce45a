/*
 * Turns each kind of delayed call into a coroutine on the shared host. A factory makes a Run,
 * gives its shared state to a routine and passes both to Start. One-shot calls share one body and
 * differ in the wait nested inside it, while repeating and progress calls have loops of their own.
 * Control flows back through two flags: Abort sets one, which the routine reads before calling the
 * action, and the routine sets the other at its end. Waiters and chained calls poll that second
 * flag once per frame.
 */
#include "framework/Run.h"

#include <algorithm>
#include <cstdint>
#include <utility>

#include "engine/core/Debug.h"
#include "engine/core/Time.h"
#include "engine/num/Num.h"
#include "framework/RunHost.h"

using engine::Routine;

namespace {

// A delay of 0 or less counts frames: the nearest integer to its negation, halves to even.
int FramesOf(float delay) { return engine::num::ToInt32(engine::num::RoundHalfEven(-static_cast<double>(delay))); }

}  // namespace

// The routines take state and callables by value because a suspended coroutine keeps its own
// parameters; references would dangle once the factory has returned. The state is shared, so
// dropping the Run handle does not stop or endanger a pending call.
struct RunRoutines {
  using StatePtr = std::shared_ptr<Run::State>;

  // The shape of every one-shot call: wait, call unless aborted, then read as done.
  static Routine OneShot(StatePtr s, Routine wait, std::function<void()> action) {
    s->isDone = false;
    co_await std::move(wait);
    // The flag is read after the wait, so an Abort at any moment before this point still skips the
    // action.
    if (!s->abort && action) action();
    // Set after the action, so IsDone() is still false while the action runs.
    s->isDone = true;
  }

  // This and the next four wrap different engine waits as one type, which lets OneShot take any of
  // them.
  static Routine Seconds(float seconds) { co_await engine::WaitForSeconds{seconds}; }
  static Routine Realtime(float seconds) { co_await engine::WaitForSecondsRealtime{seconds}; }
  static Routine EndOfFrame() { co_await engine::WaitForEndOfFrame{}; }
  static Routine OneFrame() { co_await engine::NextFrame{}; }
  static Routine FixedStep() { co_await engine::WaitForFixedUpdate{}; }

  static Routine Until(std::function<bool()> predict) {
    // Calling an empty std::function would throw, so a missing predicate is replaced before the
    // wait starts.
    if (!predict) predict = [] { return true; };
    co_await engine::WaitUntil{std::move(predict)};
  }

  // Started on the host rather than nested, so it lives as a routine of its own.
  static Routine HostRoutine(Routine routine) {
    // Start has already obtained a host by the time this body runs, so looking it up is enough and
    // none is created here.
    RunHost* host = RunHost::Instance();
    engine::RoutineHandle handle = host ? host->StartRoutine(std::move(routine)) : engine::RoutineHandle{};
    co_await handle;
  }

  static Routine EachFrame(StatePtr s, std::function<void()> action) {
    s->isDone = false;
    // An empty action ends the loop before its first wait, so such a run is done at once.
    while (!s->abort && action) {
      action();
      co_await engine::NextFrame{};
    }
    s->isDone = true;
  }

  // Each wait is written out here rather than nested, so a long-running period allocates nothing.
  static Routine Every(StatePtr s, float initialDelay, float delay, int count, std::function<void()> action) {
    s->isDone = false;
    if (initialDelay > 0.0f) {
      co_await engine::WaitForSeconds{initialDelay};
    } else {
      // An initial delay of 0 gives no frames to wait, so the first call happens before the
      // routine ever suspends.
      for (int i = FramesOf(initialDelay); i > 0; --i) co_await engine::NextFrame{};
    }
    // A count of 0 becomes INT32_MAX calls; a negative count fails the first test, so the run ends
    // without a call.
    for (int repeat = count == 0 ? INT32_MAX : count; repeat > 0 && !s->abort && action; --repeat) {
      action();
      // The period is waited after the last call too: with both delays 0.5 and a count of 3, calls
      // fall at 0.5, 1.0 and 1.5 seconds and the run is done at 2.0.
      if (delay > 0.0f) {
        co_await engine::WaitForSeconds{delay};
      } else {
        // At least one frame must pass between calls. Without the lower bound a delay of 0 would
        // loop without suspending, and an endless run would never give the frame back.
        for (int i = std::max(FramesOf(delay), 1); i > 0; --i) co_await engine::NextFrame{};
      }
    }
    s->isDone = true;
  }

  static Routine Lerp(StatePtr s, float duration, std::function<void(float)> action) {
    s->isDone = false;
    float t = 0.0f;
    do {
      // A duration of 0 or less (or NaN) is over at once; dividing would give NaN at time scale 0.
      t = duration > 0.0f ? std::clamp(t + engine::Time::deltaTime() / duration, 0.0f, 1.0f) : 1.0f;
      // Abort suppresses only the call; t keeps rising, so an aborted run ends when it would have
      // anyway. The clamp makes the last value exactly 1, which is also what stops the loop, one
      // frame after that call.
      if (!s->abort && action) action(t);
      co_await engine::NextFrame{};
    } while (t < 1.0f);
    s->isDone = true;
  }

  // A target that is already done ends this without waiting a frame.
  static Routine UntilDone(StatePtr target) {
    while (!target->isDone) co_await engine::NextFrame{};
  }

  // Looks only at the target's done flag, which an aborted target sets as well, so the action
  // follows in both cases.
  static Routine WhenDone(StatePtr target, std::function<void()> action) {
    co_await UntilDone(std::move(target));
    if (action) action();
  }
};

Run::Run() : state_(std::make_shared<State>()) {}

Run::Run(std::string calleeName) : CalleeName(std::move(calleeName)), state_(std::make_shared<State>()) {}

std::shared_ptr<Run> Run::Start(std::shared_ptr<Run> run, engine::Routine routine) {
  RunHost* host = RunHost::Require();
  if (!host) {
    // The caller still gets a non-null run, but its routine never starts and it never reads as
    // done.
    Debug::LogError("Run: no engine is running; the call is dropped");
    return run;
  }
  host->StartRoutine(std::move(routine));
  return run;
}

// Each call starts a polling routine of its own, so several waiters can follow the same run.
engine::RoutineHandle Run::WaitFor() const {
  RunHost* host = RunHost::Require();
  return host ? host->StartRoutine(RunRoutines::UntilDone(state_)) : engine::RoutineHandle{};
}

std::shared_ptr<Run> Run::ExecuteWhenDone(std::function<void()> action) const {
  auto run = std::make_shared<Run>();
  return Start(run, RunRoutines::WhenDone(state_, std::move(action)));
}

std::shared_ptr<Run> Run::After(float aDelay, std::function<void()> action) {
  auto run = std::make_shared<Run>();
  // run is copied into Start, not moved: the order in which arguments are evaluated is not fixed,
  // and run->state_ must still be readable.
  return Start(run, RunRoutines::OneShot(run->state_, RunRoutines::Seconds(aDelay), std::move(action)));
}

std::shared_ptr<Run> Run::AfterRealtime(float aDelay, std::function<void()> action, std::string calleeName) {
  auto run = std::make_shared<Run>(std::move(calleeName));
  return Start(run, RunRoutines::OneShot(run->state_, RunRoutines::Realtime(aDelay), std::move(action)));
}

std::shared_ptr<Run> Run::AfterRoutine(engine::Routine routine, std::function<void()> action) {
  auto run = std::make_shared<Run>();
  return Start(run,
               RunRoutines::OneShot(run->state_, RunRoutines::HostRoutine(std::move(routine)), std::move(action)));
}

std::shared_ptr<Run> Run::NextFrame(std::function<void()> action) {
  auto run = std::make_shared<Run>();
  return Start(run, RunRoutines::OneShot(run->state_, RunRoutines::EndOfFrame(), std::move(action)));
}

std::shared_ptr<Run> Run::NextUpdate(std::function<void()> action) {
  auto run = std::make_shared<Run>();
  return Start(run, RunRoutines::OneShot(run->state_, RunRoutines::OneFrame(), std::move(action)));
}

std::shared_ptr<Run> Run::NextFixedUpdate(std::function<void()> action) {
  auto run = std::make_shared<Run>();
  return Start(run, RunRoutines::OneShot(run->state_, RunRoutines::FixedStep(), std::move(action)));
}

std::shared_ptr<Run> Run::EachFrame(std::function<void()> action) {
  auto run = std::make_shared<Run>();
  return Start(run, RunRoutines::EachFrame(run->state_, std::move(action)));
}

std::shared_ptr<Run> Run::Every(float aInitialDelay, float aDelay, std::function<void()> action) {
  return Every(aInitialDelay, aDelay, 0, std::move(action));
}

std::shared_ptr<Run> Run::Every(float aInitialDelay, float aDelay, int count, std::function<void()> action) {
  auto run = std::make_shared<Run>();
  return Start(run, RunRoutines::Every(run->state_, aInitialDelay, aDelay, count, std::move(action)));
}

std::shared_ptr<Run> Run::Lerp(float duration, std::function<void(float)> action) {
  auto run = std::make_shared<Run>();
  return Start(run, RunRoutines::Lerp(run->state_, duration, std::move(action)));
}

std::shared_ptr<Run> Run::Wait(std::function<bool()> predict, std::function<void()> action) {
  auto run = std::make_shared<Run>();
  return Start(run, RunRoutines::OneShot(run->state_, RunRoutines::Until(std::move(predict)), std::move(action)));
}

std::shared_ptr<Run> Run::Routine(engine::Routine routine) {
  auto run = std::make_shared<Run>();
  // With a null action OneShot merely marks the run done once the hosted routine has ended.
  return Start(run, RunRoutines::OneShot(run->state_, RunRoutines::HostRoutine(std::move(routine)), nullptr));
}
