#pragma once
// One delayed call: an action run later on the shared host (RunHost) by a routine, after a delay in
// game or real time, at the end of the frame, after the next physics step, every frame, periodically,
// with a 0-to-1 progress value, or once a condition holds. The handle can abort the call and tells
// whether its routine has ended.
//
// Every factory starts its routine at once: the first step (and, for zero waits, the first call)
// runs inside the factory call. Abort does not shorten a wait: the routine waits to its end, skips
// the action and only then reads as done; EachFrame and Every end at their next step, Lerp runs on
// to 1 without calling anything.
#include <functional>
#include <memory>
#include <string>

#include "engine/routine/Routine.h"

class Run {
 public:
  Run();
  explicit Run(std::string calleeName);
  Run(const Run&) = delete;
  Run& operator=(const Run&) = delete;

  // A label for the reader of a debugger; nothing reads it.
  std::string CalleeName;

  bool IsDone() const { return state_->isDone; }
  // Starts, on the host, a routine that ends once this run is done, so another routine can
  // `co_await run->WaitFor();`.
  engine::RoutineHandle WaitFor() const;

  void Abort() { state_->abort = true; }
  // A new run that calls `action` once this one is done (whether or not it was aborted). The new
  // run itself never reads as done.
  std::shared_ptr<Run> ExecuteWhenDone(std::function<void()> action) const;

  // `aDelay` seconds of scaled game time (held while the time scale is 0).
  static std::shared_ptr<Run> After(float aDelay, std::function<void()> action);
  // `aDelay` seconds of real time, whatever the time scale.
  static std::shared_ptr<Run> AfterRealtime(float aDelay, std::function<void()> action, std::string calleeName);
  // Once `routine`, started on the host, has ended.
  static std::shared_ptr<Run> AfterRoutine(engine::Routine routine, std::function<void()> action);
  // At the end of the current frame.
  static std::shared_ptr<Run> NextFrame(std::function<void()> action);
  // In the next frame's per-frame pass.
  static std::shared_ptr<Run> NextUpdate(std::function<void()> action);
  // After the next physics step.
  static std::shared_ptr<Run> NextFixedUpdate(std::function<void()> action);
  // Now and then once every frame until aborted.
  static std::shared_ptr<Run> EachFrame(std::function<void()> action);
  // After `aInitialDelay`, then every `aDelay`, `count` times (0: until aborted). A delay above 0 is
  // scaled seconds; one of 0 or less counts frames, the nearest integer to its negation (halves to
  // even), and a period of 0 frames still waits one.
  static std::shared_ptr<Run> Every(float aInitialDelay, float aDelay, std::function<void()> action);
  static std::shared_ptr<Run> Every(float aInitialDelay, float aDelay, int count, std::function<void()> action);
  // action(t) every frame, t rising by the scaled frame time / `duration` up to exactly 1. A duration of
  // 0 or less makes one call with 1.
  static std::shared_ptr<Run> Lerp(float duration, std::function<void(float)> action);
  // Once `predict` answers true, tested once per frame from the next frame on (a missing predicate
  // counts as true).
  static std::shared_ptr<Run> Wait(std::function<bool()> predict, std::function<void()> action);
  // Ends once `routine`, started on the host, has ended.
  static std::shared_ptr<Run> Routine(engine::Routine routine);

 private:
  friend struct RunRoutines;

  // What the routine touches: shared with it, so a run's routine never outlives the flags it writes.
  struct State {
    bool isDone = false;
    bool abort = false;
  };

  static std::shared_ptr<Run> Start(std::shared_ptr<Run> run, engine::Routine routine);

  std::shared_ptr<State> state_;
};
