/*
 * Steps a real engine frame by frame and compares which calls happened, and in which frame, with
 * expected logs. The fixture's helper makes actions that write a label and frame number, so one
 * log shows both order and timing. Tables cover delays, periods and progress values, including
 * aborts. Later tests cover the order of frame phases, time scale, chained runs, and the host's
 * life across scene loads, destruction and a change of engine.
 */
#include "framework/Run.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "framework/RunHost.h"

using namespace engine;

namespace {

using Log = std::vector<std::string>;

class RunTest : public ::testing::Test {
 protected:
  void Steps(int n, float dt) {
    for (int i = 0; i < n; ++i) eng.Step(dt);
  }
  // An action that notes its label and the frame it ran in.
  std::function<void()> Note(std::string label) {
    // The label is captured by value because the action runs long after this function has
    // returned.
    return [this, label] { log.push_back(label + std::to_string(Time::frameCount())); };
  }
  Log log;  // outlives the engine, which owns the actions
  Engine eng;
};

TEST_F(RunTest, AfterCallsOnceTheDelayHasPassedAndAbortOnlySkipsTheCall) {
  struct Case {
    const char* name;
    int abortAtStep;  // -1: never
    Log calls;
  };
  const Case cases[] = {
      {"not aborted", -1, {"a4"}},
      {"aborted at once", 0, {}},
      {"aborted just before it is due", 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    // The cases share one engine whose frame count keeps growing, so frames are counted from each
    // case's start.
    int start = Time::frameCount();
    auto run = Run::After(1.0f, [this, start] { log.push_back("a" + std::to_string(Time::frameCount() - start)); });
    // Step 0 looks at the run before any frame has passed. At 0.25 seconds a step, the 1-second
    // delay is due at step 4.
    for (int step = 0; step <= 4; ++step) {
      if (step > 0) eng.Step(0.25f);
      if (step == c.abortAtStep) run->Abort();
      // Done a second after creation, not at the abort.
      EXPECT_EQ(run->IsDone(), step == 4) << "step " << step;
    }
    EXPECT_EQ(log, c.calls);
  }
}

// Frames are counted from the creation of the run, with 0 meaning a call inside the factory. At
// 0.25 seconds a step, a delay of 0.5 spans two frames and a delay of 1 spans four.
TEST_F(RunTest, EveryCountsFramesOrScaledSeconds) {
  struct Case {
    const char* name;
    float initialDelay;
    float delay;
    std::optional<int> count;  // none: the overload without a count
    int steps;
    std::vector<int> callFrames;
    int doneFrame;  // -1: still running after `steps`
  };
  const Case cases[] = {
      {"first call at once, then every third frame", 0.0f, -3.0f, 5, 16, {0, 3, 6, 9, 12}, 15},
      {"-2.5 waits 2 frames", -2.5f, -1.0f, 2, 6, {2, 3}, 4},
      {"-3.5 waits 4 frames", -3.5f, -1.0f, 2, 6, {4, 5}, 6},
      {"a period of 0 is one frame", -0.4f, 0.0f, 3, 5, {0, 1, 2}, 3},
      {"scaled seconds", 0.5f, 0.5f, 3, 8, {2, 4, 6}, 8},
      {"no count runs on", 2.0f, 1.0f, std::nullopt, 20, {8, 12, 16, 20}, -1},
      {"a negative count calls nothing", 0.0f, -1.0f, -1, 2, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int start = Time::frameCount();
    std::vector<int> frames;
    auto action = [&frames, start] { frames.push_back(Time::frameCount() - start); };
    auto run = c.count ? Run::Every(c.initialDelay, c.delay, *c.count, action)
                       : Run::Every(c.initialDelay, c.delay, action);
    // A run with a negative count ends inside the factory, so it must be seen as done before the
    // first step.
    int doneFrame = run->IsDone() ? 0 : -1;
    for (int step = 1; step <= c.steps; ++step) {
      eng.Step(0.25f);
      if (doneFrame < 0 && run->IsDone()) doneFrame = step;
    }
    run->Abort();
    // Four steps of 0.25 cover the longest period in the table, 1 second. The run has to end
    // within this pass, since its action refers to the local frames vector.
    Steps(4, 0.25f);  // the open-ended one ends once its period is over, without another call
    EXPECT_TRUE(run->IsDone());
    EXPECT_EQ(frames, c.callFrames);
    EXPECT_EQ(doneFrame, c.doneFrame);
  }
}

TEST_F(RunTest, LerpRisesByTheFrameTimeToExactlyOne) {
  struct Case {
    const char* name;
    float duration;
    float timeScale;
    int abortAfterCalls;  // -1: never
    std::vector<float> values;
    int doneStep;
  };
  const Case cases[] = {
      {"half a second at 0.1 s frames", 0.5f, 1.0f, -1, {0.2f, 0.4f, 0.6f, 0.8f, 1.0f}, 5},
      {"duration 0", 0.0f, 1.0f, -1, {1.0f}, 1},
      {"negative duration", -1.0f, 1.0f, -1, {1.0f}, 1},
      {"duration 0 at time scale 0", 0.0f, 0.0f, -1, {1.0f}, 1},
      {"aborted: runs on to 1 without calls", 0.5f, 1.0f, 2, {0.2f, 0.4f}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Time::SetTimeScale(c.timeScale);
    eng.Step(0.1f);  // the first call, inside Lerp, reads this frame's time
    std::vector<float> values;
    // Declared ahead of the call so that the lambda can reach it. The first call comes while run
    // is still null, so a case may abort from the second call at the earliest.
    std::shared_ptr<::Run> run;  // the fixture has a Run() of its own
    run = Run::Lerp(c.duration, [&](float t) {
      values.push_back(t);
      if (static_cast<int>(values.size()) == c.abortAfterCalls) run->Abort();
    });
    int doneStep = run->IsDone() ? 0 : -1;
    for (int step = 1; step <= 8 && doneStep < 0; ++step) {
      eng.Step(0.1f);
      if (run->IsDone()) doneStep = step;
    }
    ASSERT_EQ(values.size(), c.values.size());
    for (size_t i = 0; i < values.size(); ++i) EXPECT_FLOAT_EQ(values[i], c.values[i]) << "call " << i;
    if (c.abortAfterCalls < 0) {
      EXPECT_EQ(values.back(), 1.0f);  // exactly
    }
    // Done comes one step after the call with 1, because Lerp waits a frame before it leaves its
    // loop: five calls from step 0 to 4 end at step 5.
    EXPECT_EQ(doneStep, c.doneStep);
  }
}

TEST_F(RunTest, EachFrameCallsAtOnceAndEveryFrameUntilAborted) {
  auto run = Run::EachFrame(Note("e"));
  EXPECT_EQ(log, (Log{"e0"}));
  Steps(2, 0.1f);
  EXPECT_EQ(log, (Log{"e0", "e1", "e2"}));
  run->Abort();
  // Abort only sets a flag; the routine notices it when it resumes in the next frame.
  EXPECT_FALSE(run->IsDone());
  Steps(2, 0.1f);
  EXPECT_EQ(log, (Log{"e0", "e1", "e2"}));
  EXPECT_TRUE(run->IsDone());
}

// Starts runs from its first Update and notes the frame hooks around them.
class Spawner : public Component {
 public:
  explicit Spawner(Log* log) : log_(log) {}
  void Update() override {
    Note("Update");
    // Runs are started in frame 1 alone, so each label appears once, while the hooks are noted in
    // both frames.
    if (Time::frameCount() != 1) return;
    Run::NextFrame([this] { Note("NextFrame"); });
    Run::NextUpdate([this] { Note("NextUpdate"); });
    Run::NextFixedUpdate([this] { Note("NextFixedUpdate"); });
  }
  void LateUpdate() override { Note("LateUpdate"); }

 private:
  void Note(const char* what) { log_->push_back(what + std::to_string(Time::frameCount())); }
  Log* log_;
};

TEST_F(RunTest, NextFrameEndsThisFrameNextUpdateAndNextFixedUpdateTheNext) {
  SceneObject::Create("Spawner")->AddComponent<Spawner>(&log);
  Steps(2, 0.1f);
  // Shows the order within a frame: the physics step comes before Update, per-frame routines
  // resume between Update and LateUpdate, and the end-of-frame wait comes last. A fixed-step wait
  // begun in Update therefore ends in the following frame.
  EXPECT_EQ(log, (Log{"Update1", "LateUpdate1", "NextFrame1", "NextFixedUpdate2", "Update2", "NextUpdate2",
                      "LateUpdate2"}));
}

TEST_F(RunTest, AtTimeScaleZeroAfterWaitsAndAfterRealtimeDoesNot) {
  Time::SetTimeScale(0.0f);
  auto scaled = Run::After(0.5f, Note("after"));
  auto real = Run::AfterRealtime(0.5f, Note("realtime"), "label");
  EXPECT_EQ(real->CalleeName, "label");
  Steps(8, 0.25f);
  // Real time reaches 0.5 seconds in frame 2, while the scaled clock stands still for all eight
  // frames.
  EXPECT_EQ(log, (Log{"realtime2"}));
  EXPECT_TRUE(real->IsDone());
  EXPECT_FALSE(scaled->IsDone());
  Time::SetTimeScale(1.0f);
  Steps(2, 0.25f);
  // Scaled time starts to move after frame 8, so two steps of 0.25 bring the waiting call to frame
  // 10.
  EXPECT_EQ(log, (Log{"realtime2", "after10"}));
}

// Waits two frames.
Routine TwoFrames() {
  co_await NextFrame{};
  co_await NextFrame{};
}

// Takes the run by value, so the suspended coroutine keeps it alive while it waits.
Routine WaitForRun(std::shared_ptr<Run> run, Log* log) {
  co_await run->WaitFor();
  log->push_back("waitFor" + std::to_string(Time::frameCount()));
}

TEST_F(RunTest, WaitAndRoutineRunsFollowTheirConditions) {
  bool open = false;
  // The flag is captured by reference, so opening it later in the test is seen by the predicate's
  // next check.
  auto gate = Run::Wait([&open] { return open; }, Note("wait"));
  // A missing predicate still costs one frame, since the first check comes in the frame after
  // creation; hence the 1 in its log entry.
  auto noPredicate = Run::Wait(nullptr, Note("noPredicate"));
  auto afterRoutine = Run::AfterRoutine(TwoFrames(), Note("afterRoutine"));
  auto routine = Run::Routine(TwoFrames());
  auto whenDone = afterRoutine->ExecuteWhenDone(Note("whenDone"));
  afterRoutine->Abort();  // skips its own call, not the one chained to its end
  // This waiter lives on a component of its own, which shows that WaitFor also serves routines
  // outside the run host.
  SceneObject::Create("Waiter")->AddComponent<Component>()->StartRoutine(WaitForRun(gate, &log));

  Steps(3, 0.1f);
  EXPECT_EQ(log, (Log{"noPredicate1", "whenDone3"}));
  EXPECT_TRUE(afterRoutine->IsDone());
  EXPECT_TRUE(routine->IsDone());
  EXPECT_FALSE(whenDone->IsDone());  // a chained run never reads as done
  EXPECT_FALSE(gate->IsDone());

  open = true;
  Steps(2, 0.1f);
  // Both new entries carry frame 4: the waiter resumes in the same frame in which the gate's
  // action runs.
  EXPECT_EQ(log, (Log{"noPredicate1", "whenDone3", "wait4", "waitFor4"}));
  EXPECT_TRUE(gate->IsDone());
}

TEST_F(RunTest, OneHostSurvivesSceneLoadsAndADestroyedHostIsReplaced) {
  SceneManager::Register("Intro", [] { SceneObject::Create("IntroRoot"); });
  SceneManager::Register("Lobby", [] { SceneObject::Create("LobbyRoot"); });
  SceneManager::LoadScene("Intro");
  eng.Step(0.25f);
  EXPECT_EQ(RunHost::Instance(), nullptr);  // made on first use only

  auto retry = Run::After(1.0f, Note("retry"));
  // Held as a Ref, which turns false after the object is destroyed, so the host's end can be
  // tested further down.
  Ref<RunHost> host = RunHost::Instance();
  ASSERT_TRUE(host);
  EXPECT_TRUE(host->gameObject()->IsPersistent());
  SceneManager::LoadScene("Lobby");
  Steps(4, 0.25f);
  EXPECT_EQ(SceneManager::GetActiveSceneName(), "Lobby");
  // Started in frame 1, the 1-second delay takes four steps and ends in frame 5, although the
  // scene changed meanwhile.
  EXPECT_EQ(log, (Log{"retry5"}));
  Run::NextUpdate(Note("lobby"));
  EXPECT_EQ(RunHost::Instance(), host.get());
  EXPECT_EQ(FindObjectsOfType<RunHost>().size(), 1u);

  // Runs on a destroyed host stop for good; the next run gets a new host.
  auto lost = Run::After(0.5f, Note("lost"));
  Object::Destroy(host->gameObject());  // at the end of the next frame
  // The first host is now pending destruction, so Instance() refuses it and this call creates
  // another. Both runs have the same delay, which leaves the host as the only difference between
  // the lost and the kept one.
  auto kept = Run::After(0.5f, Note("kept"));
  Steps(2, 0.25f);
  EXPECT_FALSE(host);
  EXPECT_EQ(log, (Log{"retry5", "lobby6", "kept7"}));
  EXPECT_FALSE(lost->IsDone());
  EXPECT_TRUE(kept->IsDone());
}

TEST(RunHostTest, EachEngineGetsItsOwnHost) {
  Log log;
  // Each round's engine is destroyed at the end of the loop body. In the second round the static
  // instance has already been set once, yet Instance() must still answer null until a run is made.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Engine eng;
    EXPECT_EQ(RunHost::Instance(), nullptr);
    Run::NextUpdate([&log] { log.push_back("call"); });
    EXPECT_NE(RunHost::Instance(), nullptr);
    eng.Step(0.1f);
  }
  EXPECT_EQ(log, (Log{"call", "call"}));
}

// Does not use the fixture, whose engine member would give the call a host.
TEST(RunHostTest, WithoutAnEngineACallIsDroppedAndLogged) {
  LogCapture capture;
  bool called = false;
  auto run = Run::After(0.0f, [&called] { called = true; });
  EXPECT_FALSE(run->IsDone());
  EXPECT_FALSE(called);
  EXPECT_TRUE(capture.Contains("no engine is running"));
}

}  // namespace
