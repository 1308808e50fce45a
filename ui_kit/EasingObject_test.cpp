/*
 * Runs the easing curves through a table whose rows name each curve and two properties expected of
 * it: exact end values and staying in range. The row order matters, because the first test uses
 * the row index as the EasingType value; the range test walks the same rows. Both take a curve's
 * parameters from FindDefParam and fall back to 0, 0 where it has no entry. The other tests call
 * single curves and compare them with values worked out by hand.
 */
#include "ui_kit/EasingObject.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ui_kit/SimpleTweenerEx.h"

namespace {

using E = EasingObject;
using EasingType = SimpleTweenerEx::EasingType;

struct Curve {
  const char* name;
  E::Function fn;
  bool exactEnds;     // answers s and e themselves at the two ends
  bool staysInRange;  // never leaves s..e between the ends (with the default parameters)
};

// In EasingType order.
const Curve kCurves[] = {
    {"LinearEasing", &E::LinearEasing, false, true},
    {"LinearEasingInOut", &E::LinearEasingInOut, false, true},
    {"QuadEasingIn", &E::QuadEasingIn, false, true},
    {"QuadEasingOut", &E::QuadEasingOut, false, true},
    {"QuadEasingInOut", &E::QuadEasingInOut, false, true},
    {"CircEasingIn", &E::CircEasingIn, false, true},
    {"CircEasingOut", &E::CircEasingOut, false, true},
    {"CircEasingInOut", &E::CircEasingInOut, false, true},
    {"ExpoEasingIn", &E::ExpoEasingIn, true, true},
    {"ExpoEasingOut", &E::ExpoEasingOut, true, true},
    {"ExpoEasingInOut", &E::ExpoEasingInOut, true, true},
    {"ElasticEasingIn", &E::ElasticEasingIn, true, false},
    {"ElasticEasingOut", &E::ElasticEasingOut, true, false},
    {"ElasticEasingInOut", &E::ElasticEasingInOut, true, false},
    {"BackEasingIn", &E::BackEasingIn, false, false},
    {"BackEasingOut", &E::BackEasingOut, false, false},
    {"BackEasingInOut", &E::BackEasingInOut, false, false},
    {"BounceEasingIn", &E::BounceEasingIn, false, true},
    {"BounceEasingOut", &E::BounceEasingOut, false, true},
    {"BounceEasingInOut", &E::BounceEasingInOut, false, true},
};

TEST(EasingObjectTest, EveryCurveStartsAtStartAndEndsAtEnd) {
  // The loop below runs to a literal 20, so a changed row count must stop the test here, before it
  // indexes the table.
  ASSERT_EQ(std::size(kCurves), 20u);
  struct Span {
    float s, e, duration;
  };
  // The second span falls and the third starts below zero, both with durations other than 1, so a
  // curve that mishandles the sign of the change or the duration shows up.
  const Span spans[] = {{0, 1, 1}, {2, -3, 0.5f}, {-1, 4, 2.5f}};
  for (int i = 0; i < 20; ++i) {
    const Curve& c = kCurves[i];
    // The enumeration picks the same curve.
    EXPECT_EQ(SimpleTweenerEx::EasingOf(static_cast<EasingType>(i)).function(), c.fn) << c.name;
    const auto def = E::FindDefParam(c.fn).value_or(std::pair<float, float>(0.0f, 0.0f));
    for (const Span& sp : spans) {
      // Elastic and back curves run once with their defaults and once with zeros; for the others
      // both passes are the same.
      for (std::pair<float, float> param : {def, std::pair<float, float>(0.0f, 0.0f)}) {
        const float atStart = c.fn(sp.s, sp.e, 0.0f, sp.duration, param.first, param.second);
        const float atEnd = c.fn(sp.s, sp.e, sp.duration, sp.duration, param.first, param.second);
        // The triangle comes back down to its start.
        const float end = c.fn == &E::LinearEasingInOut ? sp.s : sp.e;
        if (c.exactEnds) {
          EXPECT_EQ(atStart, sp.s) << c.name;
          EXPECT_EQ(atEnd, end) << c.name;
        } else {
          EXPECT_NEAR(atStart, sp.s, 1e-5f) << c.name;
          EXPECT_NEAR(atEnd, end, 1e-5f) << c.name;
        }
      }
    }
  }
  // One past the last value and one below the first: both must give an empty curve, which tests
  // false.
  EXPECT_FALSE(SimpleTweenerEx::EasingOf(static_cast<EasingType>(20)));
  EXPECT_FALSE(SimpleTweenerEx::EasingOf(static_cast<EasingType>(-1)));
}

TEST(EasingObjectTest, LinearEasingInOutIsATrianglePeakingAtTheEnd) {
  for (float d : {0.5f, 1.0f, 2.0f}) {
    // Halving d is exact in binary, so the time is exactly the midpoint and the peak can be
    // compared without a tolerance.
    EXPECT_EQ(E::LinearEasingInOut(0, 1, d * 0.5f, d, 0, 0), 1.0f) << d;
    EXPECT_EQ(E::LinearEasingInOut(3, 7, d * 0.5f, d, 0, 0), 7.0f) << d;
    EXPECT_NEAR(E::LinearEasingInOut(0, 1, d * 0.25f, d, 0, 0), 0.5f, 1e-6f) << d;
    EXPECT_NEAR(E::LinearEasingInOut(0, 1, d * 0.75f, d, 0, 0), 0.5f, 1e-6f) << d;
  }
}

TEST(EasingObjectTest, OnlyElasticAndBackCurvesLeaveTheRange) {
  for (const Curve& c : kCurves) {
    const auto def = E::FindDefParam(c.fn).value_or(std::pair<float, float>(0.0f, 0.0f));
    float lo = 0.0f, hi = 1.0f;
    // Steps 1 to 199 leave out both ends, which the first test covers.
    for (int k = 1; k < 200; ++k) {
      const float v = c.fn(0, 1, k / 200.0f, 1, def.first, def.second);
      lo = std::fmin(lo, v);
      hi = std::fmax(hi, v);
    }
    // The slack absorbs rounding. The comparison works both ways: a curve marked as leaving the
    // range must really do so.
    const bool inRange = lo >= -1e-6f && hi <= 1.0f + 1e-6f;
    EXPECT_EQ(inRange, c.staysInRange) << c.name << " " << lo << ".." << hi;
  }
}

TEST(EasingObjectTest, ElasticAndBackParameters) {
  // Amplitude 0.1 on a change of 1 works as 1 with a quarter-period phase shift: with period 0.12 the
  // swing around the end shrinks by 2^(-10 * 0.12) each period.
  const float t = 0.05f;
  const float a = E::ElasticEasingOut(0, 1, t, 1, 0.1f, 0.12f) - 1.0f;
  // One full period later the sine has the same value, so it cancels in b / a and only the decay
  // is left, 2^-1.2 or about 0.435.
  const float b = E::ElasticEasingOut(0, 1, t + 0.12f, 1, 0.1f, 0.12f) - 1.0f;
  EXPECT_NEAR(b / a, std::exp2(-1.2f), 1e-3f);
  // The shift is 0.12 / 4 = 0.03, so 0.02 remains, a sixth of a period: sin 60 degrees is 0.866,
  // times 2^-0.5 = 0.707 gives about 0.612.
  EXPECT_NEAR(a, std::exp2(-0.5f) * std::sin((t - 0.03f) * E::TWO_PI / 0.12f), 1e-6f);
  // Both parameters 0: period 0.3 of the duration.
  const float c = E::ElasticEasingOut(0, 1, t, 1, 0, 0) - 1.0f;
  // One period of 0.3 later the decay alone is 2^-3 = 0.125.
  const float d = E::ElasticEasingOut(0, 1, t + 0.3f, 1, 0, 0) - 1.0f;
  EXPECT_NEAR(d / c, std::exp2(-3.0f), 1e-3f);
  // Overshoot 0 makes the back curves plain cubics.
  EXPECT_NEAR(E::BackEasingIn(0, 1, 0.5f, 1, 0, 0), 0.125f, 1e-7f);
  EXPECT_EQ(1.70158f * 1.525f, 2.5949094f);

  // The defaults by curve identity; bound curves have none.
  EXPECT_EQ(E::FindDefParam(&E::ElasticEasingInOut), (std::pair<float, float>(0.1f, 0.12f)));
  EXPECT_EQ(E::FindDefParam(&E::BackEasingOut), (std::pair<float, float>(1.70158f, 0.0f)));
  EXPECT_FALSE(E::FindDefParam(&E::QuadEasingIn));
  struct Holder {
    float Curve(float s, float e, float t, float dur, float, float) { return E::BackEasingIn(s, e, t, dur, 0, 0); }
  } holder;
  // Holder::Curve forwards to a back curve, yet function() answers null for a bound curve, so
  // there is no identity to match.
  EXPECT_FALSE(E::FindDefParam(E::EasingPosition::Bind<&Holder::Curve>(&holder)));
}

}  // namespace
