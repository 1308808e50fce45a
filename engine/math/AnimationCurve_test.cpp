/*
 * Checks curve evaluation against hand-computed values, then steps and key editing. The first test
 * is table driven: each curve carries its own times and expected results, covering keys, segment
 * interiors and times outside the range.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/AnimationCurve.h"

using engine::AnimationCurve;
using engine::Keyframe;

namespace {

TEST(AnimationCurveTest, EvaluatesAtKeysBetweenThemAndClampsOutside) {
  struct Case {
    float t, expected;
  };
  struct Curve {
    AnimationCurve curve;
    std::vector<Case> cases;
  } curves[] = {
      {AnimationCurve(), {{-1, 0}, {0, 0}, {0.25f, 0.25f}, {0.5f, 0.5f}, {1, 1}, {2, 1}}},
      {AnimationCurve::EaseInOut(0, 0, 1, 1), {{0.25f, 0.15625f}, {0.5f, 0.5f}, {0.75f, 0.84375f}}},
      {AnimationCurve::Linear(0, 10, 2, 20), {{1, 15}, {0.5f, 12.5f}, {3, 20}}},
      // Hermite with a steep start: h10 * dt * 2 + h01 * 4 at the middle.
      {AnimationCurve({Keyframe(0, 0, 0, 2), Keyframe(2, 4, 0, 0)}), {{1, 2.5f}, {0, 0}, {2, 4}}},
      // Three keys, evaluated on each segment.
      {AnimationCurve({Keyframe(1, 1), Keyframe(0, 0), Keyframe(2, 0)}), {{0.5f, 0.5f}, {1, 1}, {1.5f, 0.5f}}},
      {AnimationCurve::Constant(0, 1, 3), {{0.5f, 3}, {-5, 3}}},
      {AnimationCurve(std::vector<Keyframe>{Keyframe(0.5f, 7)}), {{0, 7}, {1, 7}}},
      {AnimationCurve(std::vector<Keyframe>{}), {{0.5f, 0}}},
  };
  // With flat tangents the ease curve reduces to 3s² - 2s³, so 0.25 gives 0.1875 - 0.03125 =
  // 0.15625.
  for (const auto& c : curves) {
    for (const auto& e : c.cases) EXPECT_NEAR(c.curve.Evaluate(e.t), e.expected, 1e-5f) << e.t;
  }
  EXPECT_EQ(AnimationCurve().Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST(AnimationCurveTest, StepsAndKeyEditing) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  // The infinite out tangent holds the value 1 until time 1 itself is reached.
  AnimationCurve step({Keyframe(0, 1, 0, inf), Keyframe(1, 5, 0, 0)});
  EXPECT_EQ(step.Evaluate(0.99f), 1.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);

  // The empty vector matters: the default constructor would start with two keys.
  AnimationCurve c(std::vector<Keyframe>{});
  EXPECT_EQ(c.AddKey(1, 10), 0);
  // Time 0 sorts before the existing key, so the index is 0 again.
  EXPECT_EQ(c.AddKey(0, 0), 0);
  EXPECT_EQ(c.AddKey(0.5f, 5), 1);
  EXPECT_EQ(c.AddKey(0.5f, 6), -1);  // a key already has that time
  EXPECT_EQ(c.length(), 3);
  // The order is now 0, 0.5, 1, which puts the first key added last.
  EXPECT_EQ(c.keys()[2].value, 10);
  c.RemoveKey(1);
  // Index 7 is out of range and leaves the curve unchanged.
  c.RemoveKey(7);
  EXPECT_EQ(c.length(), 2);
}

}  // namespace
