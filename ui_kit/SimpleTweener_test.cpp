/*
 * Tests the tween clocks and the values read from them, stepping time by hand so that the expected
 * fractions can be worked out. The first tests cover idling, delay, the completion callback and
 * loops. Later ones read typed values from a shared clock, try the extended Reset forms, and let
 * callbacks restart or destroy the clock that is calling them. The last covers SimpleTween, which
 * hands its value to an action during Update.
 */
#include "ui_kit/SimpleTweener.h"

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "ui_kit/SimpleTween.h"
#include "ui_kit/SimpleTweenerEx.h"
#include "ui_kit/TweenLerp.h"

namespace {

using E = EasingObject;
using LoopKind = SimpleTweener::TweenLoopType;

// Drives a clock as its owners do: Completed first, then Update and the value while it is false.
std::vector<float> Drive(SimpleTweener& clock, float dt, int frames) {
  std::vector<float> out;
  // The frame limit ends the loop for clocks that don't complete; the size of the result counts
  // the updates made.
  for (int i = 0; i < frames && !clock.Completed(); ++i) {
    clock.Update(dt);
    out.push_back(clock.LastLerp);
  }
  return out;
}

void ExpectFractions(const std::vector<float>& got, const std::vector<float>& want) {
  // A fatal assertion leaves this helper at once, so the loop below can't index past the shorter
  // vector.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) EXPECT_NEAR(got[i], want[i], 1e-5f) << "update " << i;
}

TEST(SimpleTweenerTest, IdleClocksReadComplete) {
  SimpleTweener fresh;
  EXPECT_TRUE(fresh.Completed());
  EXPECT_FALSE(fresh.Playing());
  EXPECT_EQ(fresh.Normalized(), 1.0f);

  // After a reset to zero length, Update must leave LastLerp alone; 0.25 is written by hand to
  // show that.
  SimpleTweener zero;
  zero.Reset(1.0f, &E::LinearEasing, 0, 0);
  zero.Update(0.5f);
  zero.Reset(0.0f, &E::LinearEasing, 0, 0);
  zero.LastLerp = 0.25f;
  zero.Update(0.5f);
  EXPECT_TRUE(zero.Completed());
  EXPECT_EQ(zero.LastLerp, 0.25f);

  // With no duration, Completed answers true without running the callback; ForceComplete doesn't
  // look at the duration and runs it.
  int calls = 0;
  SimpleTweenerEx ex;
  ex.Reset(0.0f, SimpleTweenerEx::EasingType::LinearEasing, [&](const SimpleTweenerEx::Params&) { ++calls; });
  for (int i = 0; i < 3; ++i) ex.Update(0.1f);
  EXPECT_TRUE(ex.Completed());
  EXPECT_EQ(calls, 0);
  ex.ForceComplete();
  EXPECT_EQ(calls, 1);
}

TEST(SimpleTweenerTest, DelayCarriesItsRemainderIntoThePass) {
  SimpleTweener clock;
  clock.Reset(1.0f, &E::LinearEasing, 0, 0);
  clock.Delay(0.5f);
  // Two steps use 0.4 s of the 0.5 s delay; the third spends the last 0.1 s of it and puts the
  // other 0.1 s into the pass.
  clock.Update(0.2f);
  clock.Update(0.2f);
  EXPECT_EQ(clock.elapsed, 0.0f);
  EXPECT_EQ(clock.LastLerp, 0.0f);
  clock.Update(0.2f);
  EXPECT_NEAR(clock.elapsed, 0.1f, 1e-6f);
  EXPECT_NEAR(clock.LastLerp, 0.1f, 1e-6f);
}

TEST(SimpleTweenerTest, CompletionComesOnTheReadAfterTheLastUpdate) {
  std::vector<std::string> log;
  SimpleTweenerEx clock;
  // The parameter is stored as std::string because any_cast needs the exact type; a plain literal
  // would be held as const char* and throw here.
  clock.Reset(1.0f, &E::LinearEasing,
              [&](const SimpleTweenerEx::Params& p) { log.push_back("done " + std::any_cast<std::string>(p.at(0))); },
              {std::string("a")});
  clock.Update(0.4f);
  clock.Update(0.4f);
  EXPECT_NEAR(clock.LastLerp, 0.8f, 1e-6f);
  EXPECT_FALSE(clock.Completed());
  clock.Update(0.4f);  // the extra 0.2 s is dropped
  EXPECT_EQ(clock.LastLerp, 1.0f);
  // Update reaches the end without calling back; the first Completed read does it, and the second
  // read adds nothing to the log.
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(clock.Completed());
  EXPECT_TRUE(clock.Completed());
  EXPECT_EQ(log, (std::vector<std::string>{"done a"}));
  clock.Update(0.4f);
  EXPECT_EQ(log.size(), 1u);
}

TEST(SimpleTweenerTest, LoopsRestartOrYoyo) {
  SimpleTweener clock;
  clock.Reset(1.0f, &E::LinearEasing, 0, 0);
  clock.LoopType(LoopKind::Yoyo, 2);
  // Two passes of two updates: up to 1, then back to 0. The Default loop below climbs from 0 again
  // instead.
  ExpectFractions(Drive(clock, 0.5f, 10), {0.5f, 1.0f, 0.5f, 0.0f});

  clock.Reset(1.0f, &E::LinearEasing, 0, 0);
  clock.LoopType(LoopKind::Default, 2);
  ExpectFractions(Drive(clock, 0.5f, 10), {0.5f, 1.0f, 0.5f, 1.0f});

  // A count of zero or below loops without end: 1000 updates of 0.5 s are 500 passes and the clock
  // still isn't complete.
  for (int count : {0, -3}) {
    clock.Reset(1.0f, &E::LinearEasing, 0, 0);
    clock.LoopType(LoopKind::Yoyo, count);
    EXPECT_EQ(Drive(clock, 0.5f, 1000).size(), 1000u) << count;
    EXPECT_FALSE(clock.Completed());
  }
}

TEST(SimpleTweenerTest, ValuesReadTheirClock) {
  // The result is cut towards zero: 9.9 gives 9 and -9.9 gives -9.
  EXPECT_EQ(SimpleTweener::IntLerp(0, 10, 0.99f), 9);
  EXPECT_EQ(SimpleTweener::IntLerp(0, -10, 0.99f), -9);
  EXPECT_EQ(SimpleTweener::IntLerp(7, 3, 0.5f), 5);

  SimpleTweener clock;
  // This curve runs past 1 before it settles, which takes the float above 20 and the colour with
  // it, while the rotation must stay within its 90 degrees.
  clock.Reset(1.0f, &E::BackEasingOut, 1.70158f, 0);
  TweenLerp<float> f = clock.CreateTween(10.0f, 20.0f);
  TweenLerp<engine::Color> c = clock.CreateTween(engine::Color(0, 0, 0, 0), engine::Color(1, 1, 1, 1));
  TweenLerp<engine::Quaternion> q =
      clock.CreateTween(engine::Quaternion::identity(), engine::Quaternion::Euler(0, 0, 90));
  EXPECT_EQ(f.Value(), 10.0f);
  float peak = 0.0f, quatPeak = 0.0f;
  for (int i = 0; i < 10; ++i) {
    clock.Update(0.1f);
    EXPECT_NEAR(c.Value().r, (f.Value() - 10.0f) / 10.0f, 1e-5f);  // one clock, moving together
    peak = std::fmax(peak, f.Value());
    quatPeak = std::fmax(quatPeak, engine::Quaternion::Angle(q.Start(), q.Value()));
  }
  EXPECT_GT(peak, 20.0f);
  EXPECT_LE(quatPeak, 90.01f);
  EXPECT_EQ(f.Value(), 20.0f);

  // A shake starts at the end and settles on the start.
  clock.Shake(1.0f, 0.1f, 0.12f);
  TweenLerp<float> s = clock.CreateTween(0.0f, 5.0f);
  EXPECT_EQ(s.Value(), 5.0f);
  Drive(clock, 0.25f, 10);
  EXPECT_EQ(s.Value(), 0.0f);
}

TEST(SimpleTweenerTest, ExtendedResetForms) {
  SimpleTweenerEx clock;
  clock.Reset(1.0f, SimpleTweenerEx::EasingType::BackEasginOut, nullptr);
  EXPECT_EQ(clock.easing_overshoot_amplitude, 1.70158f);
  clock.Reset(1.0f, &E::ElasticEasingIn, nullptr);
  EXPECT_EQ(clock.easing_period, 0.12f);
  // Explicit zeros are kept, not replaced by the curve's defaults as in the two forms above.
  clock.Reset(1.0f, &E::ElasticEasingIn, 0.0f, 0.0f, nullptr);
  EXPECT_EQ(clock.easing_period, 0.0f);
  clock.Reset(1.0f, static_cast<SimpleTweenerEx::EasingType>(42), nullptr);
  clock.Update(0.25f);
  EXPECT_EQ(clock.LastLerp, 0.25f);

  // An animation curve gives the fraction at normalised time.
  auto curve = std::make_shared<engine::AnimationCurve>(engine::AnimationCurve::EaseInOut(0, 0, 1, 1));
  // 0.5 s of 2 s is t = 0.25, and 3t² − 2t³ = 0.1875 − 0.03125 = 0.15625.
  clock.Reset(2.0f, curve, nullptr);
  clock.Update(0.5f);
  EXPECT_NEAR(clock.LastLerp, 0.15625f, 1e-6f);
  EXPECT_EQ(clock.animCurve, curve);
  clock.Reset(2.0f, SimpleTweenerEx::EasingType::LinearEasing, nullptr);
  EXPECT_EQ(clock.animCurve, nullptr);
  // Without a curve it runs linear.
  clock.Reset(2.0f, std::shared_ptr<const engine::AnimationCurve>(), nullptr);
  clock.Update(0.5f);
  EXPECT_EQ(clock.LastLerp, 0.25f);
}

TEST(SimpleTweenerTest, CallbackMayResetOrDestroyItsClock) {
  std::vector<std::string> log;
  SimpleTweenerEx clock;
  SimpleTweenerEx::EasingComplete second = [&](const SimpleTweenerEx::Params&) { log.push_back("second"); };
  // The first callback replaces itself on the clock while it is still running; InvokeComplete
  // keeps it alive in a local until it returns.
  clock.Reset(0.5f, &E::LinearEasing, [&](const SimpleTweenerEx::Params&) {
    log.push_back("first");
    clock.Reset(1.0f, &E::LinearEasing, second);
  });
  clock.Update(0.5f);
  EXPECT_FALSE(clock.Completed());  // the new tween runs
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  EXPECT_EQ(clock.LastLerp, 0.0f);
  clock.Update(0.25f);
  EXPECT_EQ(clock.LastLerp, 0.25f);
  clock.ForceComplete();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));

  auto owned = std::make_unique<SimpleTweenerEx>();
  owned->Reset(0.1f, &E::LinearEasing, [&](const SimpleTweenerEx::Params&) { owned.reset(); });
  owned->Update(0.1f);
  // Taken before the call because the callback empties owned; Completed must then answer true
  // without reading the destroyed clock.
  SimpleTweenerEx* raw = owned.get();
  EXPECT_TRUE(raw->Completed());
  EXPECT_EQ(owned, nullptr);
}

TEST(SimpleTweenerTest, SimpleTweenCallsItsActionOnEveryUpdate) {
  std::vector<int> seen;
  SimpleTween<int> tween(&SimpleTweener::IntLerp);
  tween.Tween(0.1f, 0.4f, &E::LinearEasing, 0, 10, [&](int v) { seen.push_back(v); });
  for (int i = 0; i < 7; ++i) tween.Update(0.1f);
  // The first step uses up the 0.1 s delay and gives 0; then the quarters of 10 are cut to 2, 5, 7
  // and 10, and the action keeps getting the end value.
  EXPECT_EQ(seen, (std::vector<int>{0, 2, 5, 7, 10, 10, 10}));
  EXPECT_EQ(tween.Start(), 0);
  EXPECT_EQ(tween.End(), 10);

  // A new tween started from inside the action takes over.
  SimpleTween<float> chain(&SimpleTweener::FloatLerp);
  std::vector<float> values;
  chain.Tween(0, 0.2f, &E::LinearEasing, 0.0f, 1.0f, [&](float v) {
    values.push_back(v);
    // The minus sign marks what the second tween writes: the four updates give 0.5, 1, -0.5 and
    // -0.
    if (v == 1.0f) chain.Tween(0, 0.2f, &E::LinearEasing, 1.0f, 0.0f, [&](float w) { values.push_back(-w); });
  });
  for (int i = 0; i < 4; ++i) chain.Update(0.1f);
  ASSERT_EQ(values.size(), 4u);
  EXPECT_NEAR(values[1], 1.0f, 1e-6f);
  EXPECT_NEAR(values[3], -0.0f, 1e-6f);
}

}  // namespace
