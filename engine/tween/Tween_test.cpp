/*
 * Steps a real engine frame by frame and checks what tweens and sequences write and in which frame
 * their callbacks fire. The fixture gives each test its own engine and a log; marks append a name
 * and frame number, so one comparison of the log checks both order and timing. The timeline cases
 * are table-driven: each builds a sequence, runs a number of frames and compares the whole log.
 * Tweens created between steps have one step's time behind them in the next frame, which is why
 * expected frame numbers equal times divided by the step. Since the frame count runs on within a
 * test, later expectations include the frames already spent.
 */
#include "engine/tween/Tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"

using namespace engine;
using namespace engine::tween;
using Log = std::vector<std::string>;

namespace {

// 0.1 has no exact binary form, so summed steps can land a hair beside a round time. Expectations
// that fall exactly on an end or a loop boundary depend on the runner's tolerance there.
constexpr float kDt = 0.1f;

class TweenTest : public ::testing::Test {
 protected:
  // Each round is one whole engine frame, so n is also how far the frame numbers in the log
  // advance.
  void Steps(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) eng.Step(dt);
  }
  // The frame number is read when the callback fires, not when it is made: "c3@3" means it ran
  // during or right after the third frame. The callback holds this fixture, so it must not outlive
  // it.
  std::function<void()> Mark(const std::string& name) {
    return [this, name] { log.push_back(name + "@" + std::to_string(Time::frameCount())); };
  }
  // Keeps the bare pointer and binds no target, so the float must stay alive for as long as the
  // tween can still run.
  Tween FloatTo(float* v, float end, float duration) {
    return To<float>([v] { return *v; }, [v](float x) { *v = x; }, end, duration);
  }
  // Members are destroyed in reverse order, so eng goes first and marks still held by its tweens
  // never refer to a dead log. Keep this order.
  Log log;  // outlives the engine
  Engine eng;
};

// ---- Eases ----------------------------------------------------------------------------------------

struct EaseCase {
  Ease ease;
  double t;
  double expected;
  // Only the Flash rows set this. It decides where the curve ends: with 2 Flash is back at 0 at t
  // = 1, with 3 it ends at 1.
  double amplitude = kDefaultParameter;
};

TEST(EaseTest, NamedCurves) {
  const Ease all[] = {Ease::Linear,     Ease::InSine,    Ease::OutSine,    Ease::InOutSine,  Ease::InQuad,
                      Ease::OutQuad,    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,   Ease::InOutCubic,
                      Ease::InQuart,    Ease::OutQuart,  Ease::InOutQuart, Ease::InQuint,    Ease::OutQuint,
                      Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,    Ease::InOutExpo,  Ease::InCirc,
                      Ease::OutCirc,    Ease::InOutCirc, Ease::InBack,     Ease::OutBack,    Ease::InOutBack,
                      Ease::InElastic,  Ease::OutElastic, Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
                      Ease::InOutBounce, Ease::Flash,    Ease::InFlash,    Ease::OutFlash,   Ease::InOutFlash};
  // With default parameters each listed curve must run from 0 to 1, even those that overshoot or
  // flash in between; a tween relies on this to begin and end at its own values.
  for (Ease e : all) {
    EXPECT_NEAR(Evaluate(e, 0.0), 0.0, 1e-9) << static_cast<int>(e);
    EXPECT_NEAR(Evaluate(e, 1.0), 1.0, 1e-9) << static_cast<int>(e);
  }
  // Most values follow by hand: out-quad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and in-elastic at 0.9
  // mirrors out-elastic at 0.1, 1 - 1.25 = -0.25. Flash with amplitude 2 climbs to 1 at the middle
  // and falls back to 0, so t = 0.25 gives 0.5.
  const EaseCase cases[] = {
      {Ease::Linear, 0.5, 0.5},          {Ease::InQuad, 0.5, 0.25},        {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},    {Ease::InOutQuad, 0.75, 0.875},   {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},      {Ease::InQuart, 0.5, 0.0625},     {Ease::InQuint, 0.5, 0.03125},
      {Ease::OutSine, 0.5, std::sqrt(0.5)}, {Ease::InOutSine, 0.5, 0.5},   {Ease::InExpo, 0.5, 0.03125},
      {Ease::OutCirc, 0.5, std::sqrt(0.75)}, {Ease::InBack, 0.5, -0.0876975}, {Ease::OutBounce, 0.5, 0.765625},
      {Ease::OutElastic, 0.1, 1.25},     {Ease::InElastic, 0.9, -0.25},    {Ease::Flash, 0.25, 0.5, 2.0},
      {Ease::Flash, 0.5, 1.0, 2.0},      {Ease::Flash, 1.0, 0.0, 2.0},     {Ease::Flash, 1.0, 1.0, 3.0},
  };
  for (const EaseCase& c : cases) {
    EXPECT_NEAR(Evaluate(c.ease, c.t, c.amplitude), c.expected, 1e-6) << static_cast<int>(c.ease) << " at " << c.t;
  }
}

// ---- Value tweens ---------------------------------------------------------------------------------

TEST_F(TweenTest, FloatTweenUsesOutQuadAndEndsExactly) {
  float v = 0.0f;
  int completed = 0;
  Tween t = FloatTo(&v, 10.0f, 1.0f).OnComplete([&] { ++completed; });
  Steps(1);
  EXPECT_NEAR(v, 1.9f, 1e-5f);  // out-quad at 0.1
  Steps(4);
  // Halfway in time out-quad has covered three quarters of the way: (1 - 0.25) * 10.
  EXPECT_NEAR(v, 7.5f, 1e-5f);
  Steps(5);
  // Exact equality on purpose: the last write has to be the end value itself, not an interpolation
  // close to it.
  EXPECT_EQ(v, 10.0f);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(t.IsActive());
  // Further frames must not complete the tween a second time; it was killed on completion, as is
  // the default.
  Steps(2);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, IntegerTweensRoundHalfToEvenAndHitTheirEnds) {
  std::vector<int32_t> ints;
  To<int32_t>([] { return 0; }, [&](int32_t x) { ints.push_back(x); }, 4, 1.0f).SetEase(Ease::Linear);
  std::vector<int64_t> longs;
  // The distance between these two limits does not fit into int64_t, so a plain signed end - start
  // would overflow.
  const int64_t lo = std::numeric_limits<int64_t>::min();
  const int64_t hi = std::numeric_limits<int64_t>::max();
  To<int64_t>([lo] { return lo; }, [&](int64_t x) { longs.push_back(x); }, hi, 1.0f).SetEase(Ease::Linear);
  std::vector<int64_t> gold;
  // Near 10^18 neighbouring doubles are 128 apart, so a start and end that differ by 10 would fall
  // together if they were interpolated as doubles.
  To<int64_t>([] { return int64_t{1000000000000000000}; }, [&](int64_t x) { gold.push_back(x); },
              int64_t{1000000000000000010}, 1.0f)
      .SetEase(Ease::Linear);
  // 0.125 is exact in binary, so the int tween really meets the ties 0.5, 1.5, 2.5 and 3.5, which
  // go to the even neighbours 0, 2, 2 and 4.
  Steps(8, 0.125f);
  EXPECT_EQ(ints, (std::vector<int32_t>{0, 1, 2, 2, 2, 3, 4, 4}));  // 0.5, 1.0, 1.5, 2.0, 2.5, ...
  ASSERT_EQ(longs.size(), 8u);
  EXPECT_EQ(longs.back(), hi);
  ASSERT_EQ(gold.size(), 8u);
  // The fourth of eight steps is the midpoint, so exactly 5 of the 10 must have been added.
  EXPECT_EQ(gold[3], int64_t{1000000000000000005});
  EXPECT_EQ(gold.back(), int64_t{1000000000000000010});
}

TEST_F(TweenTest, OtherValueTypes) {
  double d = 0.0;
  Color c = Color::white();
  Vector2 v2;
  Vector3 v3(1, 1, 1);
  To<double>([&] { return d; }, [&](double x) { d = x; }, 2.0, 0.2f).SetEase(Ease::Linear);
  To<Color>([&] { return c; }, [&](Color x) { c = x; }, Color::clear(), 0.2f).SetEase(Ease::Linear);
  To<Vector2>([&] { return v2; }, [&](Vector2 x) { v2 = x; }, Vector2(4, -4), 0.2f).SetEase(Ease::Linear);
  To<Vector3>([&] { return v3; }, [&](Vector3 x) { v3 = x; }, Vector3(3, 3, 3), 0.2f).SetEase(Ease::Linear);
  // One step is half of each 0.2 second tween, so every component checked here is midway between
  // its start and its end, such as alpha between 1 and 0.
  Steps(1);
  EXPECT_NEAR(d, 1.0, 1e-6);
  EXPECT_NEAR(c.a, 0.5f, 1e-6f);
  EXPECT_NEAR(v2.y, -2.0f, 1e-6f);
  EXPECT_NEAR(v3.z, 2.0f, 1e-6f);
  Steps(1);
  EXPECT_EQ(d, 2.0);
  EXPECT_EQ(c, Color::clear());
  EXPECT_EQ(v2, Vector2(4, -4));
  EXPECT_EQ(v3, Vector3(3, 3, 3));
}

class Starter : public Component {
 public:
  std::function<void()> onUpdate;
  void Update() override {
    // Empties the member before the call, so the function runs in one frame only and may set a new
    // onUpdate without having it wiped afterwards.
    if (auto f = std::exchange(onUpdate, nullptr)) f();
  }
};

TEST_F(TweenTest, ClockStartsAtCreationAndStartValueIsReadAfterTheDelay) {
  // Created in Update: written in the same frame with nothing elapsed yet.
  float v = 4.0f;
  auto* starter = SceneObject::Create("S")->AddComponent<Starter>();
  starter->onUpdate = [&] { FloatTo(&v, 8.0f, 0.4f).SetEase(Ease::Linear).OnUpdate(Mark("u")); };
  // The component's Update runs before the tweens' update of that frame, so the new tween is
  // already played at time 0 and writes its start value 4. Four more steps then make up the full
  // 0.4 seconds.
  Steps(1);
  EXPECT_EQ(log, (Log{"u@1"}));
  EXPECT_EQ(v, 4.0f);
  Steps(4);
  EXPECT_EQ(v, 8.0f);

  // The getter is read when the delay has run out.
  float w = 0.0f;
  log.clear();
  FloatTo(&w, 1.0f, 0.2f).SetDelay(0.3f).SetEase(Ease::Linear).SetRelative().OnStart(Mark("start"));
  Steps(2);
  // Changed while the delay still runs. A start value read at creation would be 0 and the relative
  // end 1; read after the delay they are 10 and 11.
  w = 10.0f;
  Steps(1);  // starts at 0.3
  Steps(1);
  EXPECT_NEAR(w, 10.5f, 1e-5f);
  Steps(1);
  EXPECT_EQ(w, 11.0f);
  // Five frames went by in the first half, so the 0.3 second delay runs out in frame 5 + 3 = 8.
  EXPECT_EQ(log, (Log{"start@8"}));
}

TEST_F(TweenTest, UnscaledTweensRunAtTimeScaleZero) {
  float scaled = 0.0f, real = 0.0f;
  FloatTo(&scaled, 1.0f, 0.5f).SetEase(Ease::Linear);
  FloatTo(&real, 1.0f, 0.5f).SetEase(Ease::Linear).SetUpdate(true);
  // Set before the first step, so the scaled tween gets no time at all while the unscaled one
  // covers 0.3 of 0.5 seconds, which is 0.6.
  Time::SetTimeScale(0.0f);
  Steps(3);
  EXPECT_EQ(scaled, 0.0f);
  EXPECT_NEAR(real, 0.6f, 1e-5f);
  Steps(2);
  EXPECT_EQ(real, 1.0f);
  Time::SetTimeScale(1.0f);
  // The scaled tween needs its full five steps from here: it neither catches up on the stopped
  // frames nor has lost anything to them.
  Steps(5);
  EXPECT_EQ(scaled, 1.0f);
}

// ---- Sequences ------------------------------------------------------------------------------------

struct TimelineCase {
  const char* name;
  // Takes the base fixture because TimelineTest is declared further down and itself needs this
  // struct; the case bodies cast back to it.
  std::function<void(TweenTest&, Sequence&, float&)> build;
  int steps;
  Log expected;
};
// GoogleTest finds this by argument lookup when it prints a parameter; without it a failure would
// show the struct as raw bytes.
void PrintTo(const TimelineCase& c, std::ostream* os) { *os << c.name; }

// Makes the protected helpers public, since the lambdas in the case table are not members of the
// fixture.
class TimelineTest : public TweenTest, public ::testing::WithParamInterface<TimelineCase> {
 public:
  using TweenTest::FloatTo;
  using TweenTest::log;
  using TweenTest::Mark;
};

// Step and completion marks are added to every case, so each expected log also pins down the frame
// in which the timeline ends. Most cases run a frame longer than needed, which would reveal
// callbacks firing after the end.
TEST_P(TimelineTest, CallbacksAndTweensFireInTimelineOrder) {
  float v = 0.0f;
  Sequence s = NewSequence();
  GetParam().build(*this, s, v);
  s.OnStepComplete(Mark("step")).OnComplete(Mark("done"));
  Steps(GetParam().steps);
  EXPECT_EQ(log, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Tween, TimelineTest,
    ::testing::Values(
        TimelineCase{"CallbacksAtTheirTimes",
                     [](TweenTest& f, Sequence& s, float&) {
                       auto& t = static_cast<TimelineTest&>(f);
                       // The callback at 0.3 stretches the empty timeline to 0.3, so the interval
                       // appended after it ends at 0.5, in frame 5. An entry at exactly 0 still
                       // fires in the first update.
                       s.InsertCallback(0.3f, t.Mark("c3")).AppendInterval(0.2f).InsertCallback(0.0f, t.Mark("c0"));
                       s.InsertCallback(0.25f, t.Mark("c25")).InsertCallback(0.15f, t.Mark("c15"));
                     },
                     6,
                     {"c0@1", "c15@2", "c25@3", "c3@3", "step@5", "done@5"}},
        TimelineCase{"SeveralInOneUpdateInOrder",
                     [](TweenTest& f, Sequence& s, float&) {
                       auto& t = static_cast<TimelineTest&>(f);
                       // Three callbacks lie inside the first 0.1 seconds and are added out of
                       // order; they must fire by time, 0.02, 0.05, 0.08, not by insertion.
                       s.InsertCallback(0.08f, t.Mark("c08")).InsertCallback(0.02f, t.Mark("c02"));
                       s.InsertCallback(0.3f, t.Mark("c3")).InsertCallback(0.05f, t.Mark("c05"));
                     },
                     4,
                     {"c02@1", "c05@1", "c08@1", "c3@3", "step@3", "done@3"}},
        TimelineCase{"AppendedCallbackSeesTheTweenFinished",
                     [](TweenTest& f, Sequence& s, float& v) {
                       auto& t = static_cast<TimelineTest&>(f);
                       s.Append(t.FloatTo(&v, 1.0f, 0.2f).OnComplete(t.Mark("tween")));
                       // Sits at 0.2, exactly where the tween ends. The tween has to write its
                       // last value and complete before this callback runs, even though both fall
                       // into the same update.
                       s.AppendCallback([&t, &v] { t.log.push_back(v == 1.0f ? "cb at end" : "cb early"); });
                     },
                     3,
                     {"tween@2", "cb at end", "step@2", "done@2"}},
        TimelineCase{"JoinRunsTogether",
                     [](TweenTest& f, Sequence& s, float& v) {
                       auto& t = static_cast<TimelineTest&>(f);
                       s.Append(t.FloatTo(&v, 1.0f, 0.3f).OnComplete(t.Mark("a")));
                       // Joining places this tween at the start of the one before it, time 0, so
                       // it finishes in frame 1. The callback appended next still goes to the end
                       // of the timeline, 0.3, not to the end of this shorter tween.
                       s.Join(t.FloatTo(&v, 1.0f, 0.1f).OnStart(t.Mark("b start")).OnComplete(t.Mark("b")));
                       s.AppendCallback(t.Mark("end"));
                     },
                     4,
                     {"b start@1", "b@1", "a@3", "end@3", "step@3", "done@3"}},
        TimelineCase{"InsertAndPrepend",
                     [](TweenTest& f, Sequence& s, float& v) {
                       auto& t = static_cast<TimelineTest&>(f);
                       s.AppendCallback(t.Mark("x"));  // at 0, moved to 0.2 by the prepend
                       // The prepended 0.2 seconds shift this tween too, from 0.3 to 0.5, hence
                       // its start in frame 5 and its end in frame 6.
                       s.Insert(0.3f, t.FloatTo(&v, 1.0f, 0.1f).OnStart(t.Mark("ins start")).OnComplete(t.Mark("ins")));
                       s.Prepend(t.FloatTo(&v, 1.0f, 0.2f).OnComplete(t.Mark("pre")));
                       // A callback takes no time, so it goes in at 0 without moving the others.
                       s.PrependCallback(t.Mark("first"));
                     },
                     7,
                     {"first@1", "pre@2", "x@2", "ins start@5", "ins@6", "step@6", "done@6"}},
        TimelineCase{"RestartLoops",
                     [](TweenTest& f, Sequence& s, float&) {
                       auto& t = static_cast<TimelineTest&>(f);
                       // Time 0.2 is both the end of the first loop and the start of the second,
                       // so frame 2 fires "e", then the loop's step mark, then "z" again. The last
                       // loop ends without entering another one.
                       s.AppendInterval(0.2f).InsertCallback(0.1f, t.Mark("c")).SetLoops(2);
                       s.InsertCallback(0.0f, t.Mark("z")).InsertCallback(0.2f, t.Mark("e"));
                     },
                     5,
                     {"z@1", "c@1", "e@2", "step@2", "z@2", "c@3", "e@4", "step@4", "done@4"}},
        TimelineCase{"YoyoLoopsReplayCallbacksBackwards",
                     [](TweenTest& f, Sequence& s, float&) {
                       auto& t = static_cast<TimelineTest&>(f);
                       // On the way back frame 3 sweeps from 0.2 down to 0.1 and passes 0.15, then
                       // frame 4 goes down to 0 and passes 0.05, which swaps the order to b, a.
                       s.AppendInterval(0.2f).InsertCallback(0.05f, t.Mark("a")).InsertCallback(0.15f, t.Mark("b"));
                       s.SetLoops(2, LoopType::Yoyo);
                     },
                     5,
                     {"a@1", "b@2", "step@2", "b@3", "a@4", "step@4", "done@4"}},
        TimelineCase{"YoyoTurnsWithoutRepeatingTheTurningPoint",
                     [](TweenTest& f, Sequence& s, float&) {
                       auto& t = static_cast<TimelineTest&>(f);
                       // Both callbacks sit on turning points. Each fires once when the sweep
                       // arrives there and not again when it leaves in the other direction, so "e"
                       // is logged in frame 2 but not in frame 3.
                       s.AppendInterval(0.2f).InsertCallback(0.0f, t.Mark("s")).InsertCallback(0.2f, t.Mark("e"));
                       s.SetLoops(3, LoopType::Yoyo);
                     },
                     7,
                     {"s@1", "e@2", "step@2", "s@4", "step@4", "e@6", "step@6", "done@6"}},
        TimelineCase{"NestedSequenceAndDelay",
                     [](TweenTest& f, Sequence& s, float&) {
                       auto& t = static_cast<TimelineTest&>(f);
                       Sequence inner = NewSequence();
                       inner.InsertCallback(0.1f, t.Mark("inner")).AppendInterval(0.2f);  // 0.3 long, ends at 0.4
                       // The inner callback is at 0.1 + 0.1 = 0.2 on the outer timeline; with the
                       // 0.2 second delay that is 0.4, frame 4. The outer sequence ends at 0.4 +
                       // 0.2, frame 6.
                       s.Insert(0.1f, inner).SetDelay(0.2f);
                     },
                     7,
                     {"inner@4", "step@6", "done@6"}}));

// ---- Kill, ids, targets ---------------------------------------------------------------------------

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  float a = 0.0f, b = 0.0f;
  FloatTo(&a, 10.0f, 1.0f).SetEase(Ease::Linear).SetId("A").OnComplete(Mark("a done")).OnKill(Mark("a kill"));
  FloatTo(&b, 10.0f, 1.0f).SetEase(Ease::Linear).SetId("B").OnComplete(Mark("b done")).OnKill(Mark("b kill"));
  Sequence s = NewSequence();
  s.InsertCallback(0.5f, Mark("s 0.5")).InsertCallback(1.0f, Mark("s 1")).SetId("S").OnComplete(Mark("s done"));
  Steps(3);
  EXPECT_EQ(Kill("A"), 1);
  // Killing with completion first brings the tween to its end value and fires OnComplete, then
  // OnKill. For the sequence the callbacks it had not reached yet run too, in timeline order.
  EXPECT_EQ(Kill("B", true), 1);
  EXPECT_EQ(Kill("S", true), 1);
  // The first kill already removed this tween, so nothing matches the id any more.
  EXPECT_EQ(Kill("A"), 0);
  Steps(10);
  EXPECT_NEAR(a, 3.0f, 1e-5f);
  EXPECT_EQ(b, 10.0f);
  // All marks carry frame 3 because the kills happen between frames, and the ten frames after them
  // add nothing.
  EXPECT_EQ(log, (Log{"a kill@3", "b done@3", "b kill@3", "s 0.5@3", "s 1@3", "s done@3"}));
}

TEST_F(TweenTest, IdQueriesSeeRunningTopLevelTweensOnly) {
  float v = 0.0f;
  FloatTo(&v, 1.0f, 0.2f).SetId("T").SetDelay(0.2f);
  Tween nested = FloatTo(&v, 1.0f, 0.2f).SetId("N");
  // From here the sequence owns the tween, so its id no longer matches in queries or kills; only
  // the sequence's own id does.
  NewSequence().Append(nested).SetId("S");
  Tween kept = FloatTo(&v, 1.0f, 0.1f).SetId("K").SetAutoKill(false);
  EXPECT_TRUE(IsTweening("T"));  // waiting for its delay
  EXPECT_FALSE(IsTweening("N"));
  EXPECT_EQ(Kill("N"), 0);
  EXPECT_TRUE(IsTweening("S"));
  Steps(1);
  // Being complete and being active differ: without auto-kill the handle stays valid, yet id
  // queries no longer count the tween as running.
  EXPECT_FALSE(IsTweening("K"));  // complete, kept for a restart
  EXPECT_TRUE(kept.IsActive());
  Steps(3);
  EXPECT_FALSE(IsTweening("T"));
  EXPECT_FALSE(IsTweening("S"));
  EXPECT_FALSE(IsTweening("missing"));
}

TEST_F(TweenTest, KillByTargetAndKillAll) {
  Transform* a = SceneObject::Create("A")->transform();
  Transform* b = SceneObject::Create("B")->transform();
  MoveX(a, 5.0f, 1.0f);
  Scale(a, 2.0f, 1.0f);
  MoveX(b, 5.0f, 1.0f);
  EXPECT_TRUE(IsTweening(a));
  // Both shortcuts on this transform are bound to it and count; the tween on the other transform
  // must survive.
  EXPECT_EQ(Kill(a), 2);
  EXPECT_FALSE(IsTweening(a));
  EXPECT_TRUE(IsTweening(b));
  EXPECT_EQ(KillAll(), 1);
  EXPECT_EQ(ActiveCount(), 0);
}

TEST_F(TweenTest, DestroyedTargetStopsWithoutWritingOrCallbacks) {
  SceneObject* obj = SceneObject::Create("Obj");
  float v = 0.0f;
  int writes = 0;
  // The lambdas touch only locals, not the object, so a write made after the object's destruction
  // would be counted instead of crashing the test.
  Tween bound = To<float>(obj, [&] { return v; }, [&](float x) { v = x; ++writes; }, 1.0f, 1.0f)
                    .OnComplete(Mark("done")).OnKill(Mark("kill"));
  Tween move = LocalMoveX(obj->transform(), 3.0f, 1.0f).OnKill(Mark("move kill"));
  float w = 0.0f;
  Sequence s = NewSequence();
  s.Insert(0.0f, To<float>(obj, [&] { return v; }, [&](float x) { v = x; ++writes; }, 1.0f, 1.0f));
  s.Join(FloatTo(&w, 1.0f, 1.0f).SetEase(Ease::Linear));
  Steps(2);
  const int before = writes;
  Object::DestroyImmediate(obj);
  Steps(10);
  EXPECT_EQ(writes, before);
  EXPECT_FALSE(bound.IsActive());
  EXPECT_FALSE(move.IsActive());
  // Not even OnKill fires when a tween ends because its target is gone.
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(w, 1.0f);  // the sequence's other tween went on
}

// ---- Loops, restart, callbacks that change tweens ----------------------------------------------------

TEST_F(TweenTest, LoopsRestartAndAutoKillOff) {
  float yoyo = 0.0f, endless = 0.0f;
  FloatTo(&yoyo, 1.0f, 0.2f).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo);
  Tween forever = FloatTo(&endless, 1.0f, 0.2f).SetEase(Ease::Linear).SetLoops(-1);
  Steps(3);
  // After 0.3 seconds both tweens are 0.1 into their second loop. The yoyo one runs from 1 towards
  // 0 and the restarting one from 0 towards 1, so both happen to stand at 0.5.
  EXPECT_NEAR(yoyo, 0.5f, 1e-5f);  // on the way back
  EXPECT_NEAR(endless, 0.5f, 1e-5f);
  Steps(1);
  EXPECT_EQ(yoyo, 0.0f);
  Steps(20);
  EXPECT_TRUE(forever.IsPlaying());
  // An endless tween has no total length and reports -1.
  EXPECT_EQ(forever.Duration(), -1.0f);

  float v = 0.0f;
  log.clear();
  Tween kept = FloatTo(&v, 1.0f, 0.2f).SetEase(Ease::Linear).SetAutoKill(false).OnStart(Mark("start"))
                   .OnComplete(Mark("done"));
  Steps(3);
  EXPECT_TRUE(kept.IsComplete());
  kept.Restart();
  // Restarting puts the start value back at once, without waiting for a step.
  EXPECT_EQ(v, 0.0f);
  Steps(1);
  EXPECT_NEAR(v, 0.5f, 1e-5f);
  Steps(1);
  // 24 frames came before. The tween completes in frame 26, idles through 27, and after the
  // restart completes again in 29; OnStart is not repeated.
  EXPECT_EQ(log, (Log{"start@25", "done@26", "done@29"}));
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  float v = 0.0f;
  Sequence s = NewSequence();
  s.InsertCallback(0.1f, [&] {
     // Kills the very sequence whose timeline is being run, along with the other tween. The
     // callback next to it at 0.1 must then stay silent, and the tween created here first plays in
     // the following frame.
     KillAll();
     FloatTo(&v, 1.0f, 0.1f).OnStart(Mark("new start"));
   })
      .InsertCallback(0.1f, Mark("after kill"))
      .AppendInterval(1.0f)
      .OnKill(Mark("s kill"));
  FloatTo(&v, 5.0f, 1.0f).OnKill(Mark("other kill"));
  Steps(3);
  EXPECT_EQ(log, (Log{"s kill@1", "other kill@1", "new start@2"}));
  EXPECT_EQ(v, 1.0f);

  // A failing callback is logged and ends its tween only.
  LogCapture capture;
  Tween bad = FloatTo(&v, 2.0f, 0.5f).OnUpdate([] { throw std::runtime_error("bad setter"); });
  // The exception must stay inside the update; if it left Step, this test would fail here.
  Steps(1);
  EXPECT_FALSE(bad.IsActive());
  EXPECT_TRUE(capture.Contains("bad setter"));
}

// ---- Transform shortcuts --------------------------------------------------------------------------

TEST_F(TweenTest, TransformShortcuts) {
  // Compares angles around the circle, so 360 and 0, or 350 and -10, count as equal.
  auto angleNear = [](float deg, float expected) { return std::fabs(Mathf::DeltaAngle(deg, expected)) < 1e-2f; };
  SceneObject* parent = SceneObject::Create("P");
  // The child starts at world x 10 through its parent, so the world-space move passes 15 halfway
  // and ends at local x 10.
  parent->transform()->SetPosition({10, 0, 0});
  Transform* t = SceneObject::Create("T", parent)->transform();
  Transform* r = SceneObject::Create("R")->transform();
  Transform* q = SceneObject::Create("Q")->transform();
  Transform* j = SceneObject::Create("J")->transform();
  q->SetEulerAngles({0, 0, 350});
  Move(t, {20, 4, 0}, 1.0f).SetEase(Ease::Linear);
  Scale(t, 3.0f, 1.0f).SetEase(Ease::Linear);
  // Two full turns at 72 degrees per step. Taking the shortest way to 720 would not move at all,
  // so the checks along the way matter more than the one at the end.
  RotateZ(r, 720.0f, 1.0f, RotateMode::Beyond360).SetEase(Ease::Linear);
  LocalRotateZ(q, 10.0f, 1.0f).SetEase(Ease::Linear);  // the short way, through 0
  // Two hops share 0.8 seconds: each takes 0.4 and peaks at height 2 after 0.2, while x moves
  // evenly to 4.
  LocalJump(j, {4, 0, 0}, 2.0f, 2, 0.8f).SetEase(Ease::Linear);
  Steps(1);  // 0.1
  EXPECT_TRUE(angleNear(r->eulerAngles().z, 72.0f));
  Steps(1);  // 0.2
  EXPECT_NEAR(j->localPosition().y, 2.0f, 1e-5f);  // top of the first hop
  Steps(2);  // 0.4
  EXPECT_TRUE(angleNear(r->eulerAngles().z, 288.0f));
  EXPECT_NEAR(j->localPosition().y, 0.0f, 1e-5f);  // between the hops
  EXPECT_NEAR(j->localPosition().x, 2.0f, 1e-5f);
  Steps(1);  // 0.5
  EXPECT_NEAR(t->position().x, 15.0f, 1e-4f);
  EXPECT_NEAR(t->localScale().x, 2.0f, 1e-5f);
  // From 350 to 10 the short way is 20 degrees, so the middle is 360, which is 0; the long way
  // would pass 180.
  EXPECT_TRUE(angleNear(q->localEulerAngles().z, 0.0f));
  Steps(1);  // 0.6: 432 degrees
  EXPECT_TRUE(angleNear(r->eulerAngles().z, 72.0f));
  Steps(4);
  EXPECT_EQ(t->position(), Vector3(20, 4, 0));
  EXPECT_EQ(t->localPosition(), Vector3(10, 4, 0));
  EXPECT_TRUE(angleNear(q->localEulerAngles().z, 10.0f));
  EXPECT_TRUE(angleNear(r->eulerAngles().z, 0.0f));
  EXPECT_EQ(j->localPosition(), Vector3(4, 0, 0));
}

}  // namespace
