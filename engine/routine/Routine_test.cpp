/*
 * Drives routines through a real Engine in steps of 0.1 s and compares the log they leave with an
 * exact expected order. The coroutines receive a Ctx, which leads them to the log and to two Host
 * components, one of whose frame hooks supplies the phase letter of a mark. A parameterised test
 * checks when each kind of wait ends, and the remaining tests cover stopping, nesting, time scale,
 * refusal and exceptions. Frame numbers run on within a test, so an added Steps call shifts the
 * later expected ones.
 */
#include "engine/routine/Routine.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"

using namespace engine;
using Log = std::vector<std::string>;

namespace {

constexpr float kDt = 0.1f;

// Records which frame hook ran last, so a mark tells the frame and the phase it was made in:
// "2F" after a fixed step of frame 2, "2U" after Update (the Routines phase), "2L" after LateUpdate.
class Host : public Component {
 public:
  std::string last;
  std::function<void()> onUpdate;  // runs once, in the next Update
  void FixedUpdate() override { last = "F"; }
  void Update() override {
    last = "U";
    // The callback is moved out before it is called, so it may set onUpdate again without the new
    // one being lost. Since last is already "U" here, a routine that finishes in its first step
    // marks "1U".
    if (auto f = std::exchange(onUpdate, nullptr)) f();
  }
  void LateUpdate() override { last = "L"; }
};

struct Ctx {
  Log* log;
  Host* host;
  Host* other;
  bool flag = false;
  // The letter is taken from host even when the routine runs on other, so marks from both
  // components share one reference.
  void Mark(const std::string& label) {
    log->push_back(label + std::to_string(Time::frameCount()) + host->last);
  }
};

class RoutineTest : public ::testing::Test {
 protected:
  // Members are built before this body runs, so the engine already exists when the objects are
  // created.
  RoutineTest() {
    host = SceneObject::Create("Host")->AddComponent<Host>();
    other = SceneObject::Create("Other")->AddComponent<Host>();
    ctx = Ctx{&log, host, other};
  }
  void Steps(int n) {
    for (int i = 0; i < n; ++i) eng.Step(kDt);
  }
  Log log;  // outlives the engine
  Engine eng;
  Host* host;
  Host* other;
  Ctx ctx;
};

// ---- Wait kinds and the frame and phase in which each first resumes -------------------------------

Routine WaitThen(Ctx& c, int kind) {
  // In the timing table the wait begins at 0.1 s. A wait of 0.2 s therefore ends at 0.3, exactly
  // on frame 3, while 0.25 s ends at 0.35, between frames, and resumes in frame 4.
  switch (kind) {
    case 0: co_await NextFrame{}; break;
    case 1: co_await WaitForSeconds{0.0f}; break;
    case 2: co_await WaitForSeconds{0.2f}; break;
    case 3: co_await WaitForSeconds{0.25f}; break;
    case 4: co_await WaitForSecondsRealtime{0.2f}; break;
    case 5: co_await WaitForEndOfFrame{}; break;
    case 6: co_await WaitForFixedUpdate{}; break;
    case 7: co_await WaitUntil{[] { return true; }}; break;
    case 8: co_await WaitWhile{[] { return false; }}; break;
    case 9: co_await WaitUntil{[] { return Time::frameCount() >= 3; }}; break;
    case 10: co_await WaitWhile{[] { return Time::frameCount() < 4; }}; break;
    default: break;
  }
  c.Mark("");
}

Routine Inner(Ctx& c, bool wait) {
  // Without the wait, the nested call completes inside the outer routine's first step, so both
  // marks belong to frame 1.
  if (wait) co_await NextFrame{};
  c.Mark("inner");
}

Routine NestedOuter(Ctx& c, bool innerWaits) {
  co_await Inner(c, innerWaits);
  c.Mark("outer");
}

Routine TwoFramesThenMark(Ctx& c) {
  co_await NextFrame{};
  co_await NextFrame{};
  c.Mark("other");
}

Routine AwaitOtherComponent(Ctx& c) {
  // The started routine parks in frames 1 and 2 and ends in frame 3. Its end wakes this waiter
  // within the same routine pass, hence other3U and then outer3U.
  RoutineHandle h = c.other->StartRoutine(TwoFramesThenMark(c));
  co_await h;
  c.Mark("outer");
}

Routine Chain(Ctx& c) {
  co_await WaitForEndOfFrame{};
  c.Mark("a");
  co_await WaitForEndOfFrame{};
  c.Mark("b");
  co_await NextFrame{};
  c.Mark("c");
  co_await WaitForFixedUpdate{};
  c.Mark("d");
  // This wait also ends in frame 4 (d4F, e4F): a fixed-update wait made during a fixed step can
  // end within the same frame.
  co_await WaitForFixedUpdate{};
  c.Mark("e");
}

struct WaitCase {
  const char* name;
  // A plain function pointer, so a case takes a named coroutine or a lambda without captures.
  Routine (*make)(Ctx&);
  Log expected;
};
// googletest finds this overload by argument-dependent lookup and names the case in its messages
// instead of dumping its bytes.
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }

class WaitTimingTest : public RoutineTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(WaitTimingTest, FirstResumesInItsFrameAndPhase) {
  // Started from Update of frame 1 (game time 0.1).
  host->onUpdate = [this] { host->StartRoutine(GetParam().make(ctx)); };
  // The latest expected mark falls in frame 4, so the two further frames would expose a routine
  // that resumes once too often.
  Steps(6);
  EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Routine, WaitTimingTest,
    ::testing::Values(
        WaitCase{"NextFrame", [](Ctx& c) { return WaitThen(c, 0); }, {"2U"}},
        WaitCase{"ZeroSecondsIsNextFrame", [](Ctx& c) { return WaitThen(c, 1); }, {"2U"}},
        WaitCase{"SecondsEndingOnAFrame", [](Ctx& c) { return WaitThen(c, 2); }, {"3U"}},
        WaitCase{"SecondsBetweenFrames", [](Ctx& c) { return WaitThen(c, 3); }, {"4U"}},
        WaitCase{"RealSeconds", [](Ctx& c) { return WaitThen(c, 4); }, {"3U"}},
        WaitCase{"EndOfFrameIsThisFrame", [](Ctx& c) { return WaitThen(c, 5); }, {"1L"}},
        WaitCase{"FixedUpdateIsNextFixedStep", [](Ctx& c) { return WaitThen(c, 6); }, {"2F"}},
        WaitCase{"UntilTrueWaitsAFrame", [](Ctx& c) { return WaitThen(c, 7); }, {"2U"}},
        WaitCase{"WhileFalseWaitsAFrame", [](Ctx& c) { return WaitThen(c, 8); }, {"2U"}},
        WaitCase{"UntilBecomesTrue", [](Ctx& c) { return WaitThen(c, 9); }, {"3U"}},
        WaitCase{"WhileBecomesFalse", [](Ctx& c) { return WaitThen(c, 10); }, {"4U"}},
        WaitCase{"NestedContinuesWithInner", [](Ctx& c) { return NestedOuter(c, true); }, {"inner2U", "outer2U"}},
        WaitCase{"NestedWithoutWaitIsSynchronous", [](Ctx& c) { return NestedOuter(c, false); },
                 {"inner1U", "outer1U"}},
        WaitCase{"RoutineOnAnotherComponent", AwaitOtherComponent, {"other3U", "outer3U"}},
        WaitCase{"ChainedWaits", Chain, {"a1L", "b2L", "c3U", "d4F", "e4F"}}));

// ---- Behaviour ------------------------------------------------------------------------------------

Routine Steps3(Ctx& c, std::string tag) {
  // The tag is a by-value parameter, so the coroutine frame holds its own string. A reference to
  // the caller's temporary would dangle after the first suspension.
  c.log->push_back(tag + ".1");
  co_await NextFrame{};
  c.log->push_back(tag + ".2");
  co_await NextFrame{};
  c.log->push_back(tag + ".3");
}

TEST_F(RoutineTest, FirstStepRunsInsideStart) {
  RoutineHandle h = host->StartRoutine(Steps3(ctx, "r"));
  log.push_back("started");
  EXPECT_TRUE(h.Running());
  // Frame 1 logs r.2. Frame 2 logs r.3 and ends the body, and frame 3 shows that nothing follows.
  Steps(3);
  EXPECT_EQ(log, (Log{"r.1", "started", "r.2", "r.3"}));
  EXPECT_FALSE(h.Running());
}

Routine TimeScaleProbe(Ctx& c, int kind) {
  if (kind == 0) co_await WaitForSeconds{0.25f};
  if (kind == 1) co_await WaitForSecondsRealtime{0.25f};
  if (kind == 2) co_await NextFrame{};
  c.log->push_back(std::to_string(kind) + "@" + std::to_string(Time::frameCount()));
}

TEST_F(RoutineTest, TimeScaleZeroHoldsScaledWaitsOnly) {
  Time::SetTimeScale(0.0f);
  // All three start at frame 0. With game time held, the next-frame wait ends in frame 1 and the
  // 0.25 s real-time wait in frame 3, at 0.3 s.
  for (int k = 0; k < 3; ++k) host->StartRoutine(TimeScaleProbe(ctx, k));
  Steps(5);
  EXPECT_EQ(log, (Log{"2@1", "1@3"}));
  Time::SetTimeScale(1.0f);
  Steps(3);  // frame 6: 0.1 s of game time, frame 8: 0.3 s
  EXPECT_EQ(log, (Log{"2@1", "1@3", "0@8"}));
}

Routine Forever(Ctx& c, std::string tag) {
  // Has no end of its own, so a missing log entry or a handle that is not running can only mean
  // that it was stopped.
  for (;;) {
    co_await NextFrame{};
    c.log->push_back(tag);
  }
}

TEST_F(RoutineTest, DeactivationAndDestructionStopButDisablingDoesNot) {
  SceneObject* parent = SceneObject::Create("P");
  Host* child = SceneObject::Create("C", parent)->AddComponent<Host>();
  Host* doomed = SceneObject::Create("D")->AddComponent<Host>();
  RoutineHandle a = child->StartRoutine(Forever(ctx, "a"));
  RoutineHandle d = doomed->StartRoutine(Forever(ctx, "d"));

  // Disabling the component leaves its object active, so its routine still logs in the next frame.
  child->SetEnabled(false);
  Steps(1);
  EXPECT_EQ(log, (Log{"a", "d"}));

  parent->SetActive(false);  // the child's object leaves the active hierarchy
  Object::Destroy(doomed);
  Steps(1);
  EXPECT_FALSE(a.Running());
  EXPECT_EQ(log, (Log{"a", "d", "d"}));  // destruction is at the end of the frame
  EXPECT_FALSE(d.Running());

  // Neither activating the object nor enabling the component revives the stopped routine; two more
  // frames leave the log unchanged.
  parent->SetActive(true);
  child->SetEnabled(true);
  Steps(2);
  EXPECT_EQ(log, (Log{"a", "d", "d"}));
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectIsRefused) {
  LogCapture capture;
  host->gameObject()->SetActive(false);
  RoutineHandle h = host->StartRoutine(Steps3(ctx, "r"));
  EXPECT_FALSE(h.Running());
  // Steps3 logs before its first wait, so an empty log proves that not even the first step ran.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(capture.Contains("not active"));
}

Routine Stopper(Ctx& c, RoutineHandle* victim) {
  co_await NextFrame{};
  // The victim is read through a pointer to the test's local handle, which stays valid because the
  // test steps the engine from that same scope.
  c.other->StopRoutine(*victim);
  c.log->push_back("stopped");
  // The child's first step runs here, in the middle of the pass, and its next one waits for the
  // following frame.
  RoutineHandle child = c.host->StartRoutine(Steps3(c, "child"));
  c.log->push_back(child.Running() ? "child running" : "child done");
}

Routine StopsItself(Ctx& c) {
  co_await NextFrame{};
  // This stops the calling routine as well, but its body is still executing, so the stop takes
  // effect at the next co_await.
  c.host->StopAllRoutines();
  c.log->push_back("runs on to its next wait");
  co_await NextFrame{};
  c.log->push_back("never");
}

TEST_F(RoutineTest, StartAndStopFromInsideRoutines) {
  RoutineHandle victim = other->StartRoutine(Forever(ctx, "victim"));
  host->StartRoutine(Stopper(ctx, &victim));
  Steps(1);
  EXPECT_FALSE(victim.Running());
  // The victim was parked before the stopper ran in frame 1's pass, so it ran first.
  EXPECT_EQ(log, (Log{"victim", "stopped", "child.1", "child running"}));

  log.clear();
  host->StartRoutine(StopsItself(ctx));
  // In frame 2 the child, parked earlier, logs child.2 first. StopsItself then stops both, so
  // neither child.3 nor "never" appears.
  Steps(3);
  EXPECT_EQ(log, (Log{"child.2", "runs on to its next wait"}));  // the child was on host too
}

Routine Outer(Ctx& c) {
  c.log->push_back("outer");
  co_await Steps3(c, "inner");
  c.log->push_back("outer end");
}

Routine WaitForHandle(Ctx& c, RoutineHandle h) {
  co_await h;
  c.Mark("waiter");
}

TEST_F(RoutineTest, NestedRoutinesStopWithTheirOuterOneAndHandleWaitersSeeAnyEnd) {
  RoutineHandle outer = host->StartRoutine(Outer(ctx));
  Steps(1);
  // Inner is suspended after inner.2 at this point. Stopping the outer handle ends both, so
  // inner.3 and "outer end" are missing.
  host->StopRoutine(outer);
  Steps(3);
  EXPECT_EQ(log, (Log{"outer", "inner.1", "inner.2"}));

  // A waiter on a routine whose component is destroyed resumes in the next routine pass.
  log.clear();
  RoutineHandle target = other->StartRoutine(Forever(ctx, "t"));
  host->StartRoutine(WaitForHandle(ctx, target));
  // The target ends before a pass reaches it, so "t" is not logged. Four frames have already run,
  // which makes the waiter's frame number 5.
  Object::DestroyImmediate(other->gameObject());
  Steps(2);
  EXPECT_EQ(log, (Log{"waiter5U"}));  // frame 5: the first pass after the end
}

Routine Throws(Ctx& c) {
  co_await NextFrame{};
  c.log->push_back("before");
  throw std::runtime_error("boom");
}

Routine AwaitsThrower(Ctx& c) {
  // The nested exception ends this routine at the co_await, so the line after it is not reached.
  co_await Throws(c);
  c.log->push_back("never");
}

TEST_F(RoutineTest, AnExceptionIsLoggedAndEndsTheRoutineWithItsOuterOnes) {
  LogCapture capture;
  RoutineHandle h = host->StartRoutine(AwaitsThrower(ctx));
  // The throw happens in frame 1. That the test gets past this call shows that the exception does
  // not escape from Step.
  Steps(2);
  EXPECT_FALSE(h.Running());
  EXPECT_EQ(log, (Log{"before"}));
  EXPECT_TRUE(capture.Contains("boom"));
}

}  // namespace
