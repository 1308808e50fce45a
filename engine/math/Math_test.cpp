/*
 * Pins the numeric conventions of the maths types: rounding, clamping, angle direction,
 * shortest-arc rotation and color conversion. Results that pass through trigonometry or roots are
 * compared with a tolerance, while integer results and a move that reaches its target must match
 * exactly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"

using namespace engine;

namespace {

TEST(MathfTest, RoundToIntHalfToEven) {
  struct Case {
    float in;
    int out;
  } cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0}, {-1.5f, -2}, {2.6f, 3}, {-2.4f, -2},
               {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<int>::min()},
               {3e9f, std::numeric_limits<int>::min()}};
  // Halves go to the even neighbour, so 0.5 gives 0 but 1.5 gives 2. NaN and 3e9, which does not
  // fit an int, both give the smallest int.
  for (const auto& c : cases) EXPECT_EQ(Mathf::RoundToInt(c.in), c.out) << c.in;
}

TEST(MathfTest, ClampLerpMoveTowards) {
  EXPECT_FLOAT_EQ(Mathf::Clamp01(1.5f), 1.0f);
  EXPECT_EQ(Mathf::Clamp(-3, 0, 5), 0);
  // Lerp clamps t to 1 and stops at the end value; the unclamped form runs on to 20.
  EXPECT_FLOAT_EQ(Mathf::Lerp(0, 10, 2.0f), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(0, 10, 2.0f), 20.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
  EXPECT_FLOAT_EQ(Mathf::MoveTowards(9, 10, 3), 10.0f);
  EXPECT_FLOAT_EQ(Mathf::Sign(0.0f), 1.0f);
  EXPECT_FLOAT_EQ(Mathf::Atan2(1, -1) * Mathf::Rad2Deg, 135.0f);
  // The raw difference of -340 wraps to 20, the short way round.
  EXPECT_FLOAT_EQ(Mathf::DeltaAngle(350, 10), 20.0f);
}

TEST(VectorTest, MoveTowardsAndAngles) {
  // The distance is 5, so a step of 2.5 lands halfway.
  Vector2 v = Vector2::MoveTowards({0, 0}, {3, 4}, 2.5f);
  EXPECT_FLOAT_EQ(v.x, 1.5f);
  EXPECT_FLOAT_EQ(v.y, 2.0f);
  EXPECT_TRUE(Vector2::MoveTowards({0, 0}, {3, 4}, 10.0f).ExactlyEquals({3, 4}));
  // Counterclockwise turns are positive, clockwise ones negative.
  EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, 1}), 90.0f);
  EXPECT_FLOAT_EQ(Vector2::SignedAngle({1, 0}, {0, -1}), -90.0f);
  Vector3 v3 = Vector2(1, 2);
  EXPECT_FLOAT_EQ(v3.z, 0.0f);
  EXPECT_EQ(Vector2(0, 0).normalized(), Vector2::zero());
}

TEST(QuaternionTest, SlerpIsNormalisedAndShortest) {
  Quaternion a = Quaternion::Euler(0, 0, 0);
  Quaternion b = Quaternion::Euler(0, 0, 90);
  Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
  EXPECT_NEAR(mid.eulerAngles().z, 45.0f, 1e-3f);
  // The dot product with itself is the squared length, so this checks for unit length.
  EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
  // 350 -> 10 goes through 0, not 180.
  Quaternion m2 = Quaternion::Slerp(Quaternion::Euler(0, 0, 350), Quaternion::Euler(0, 0, 10), 0.5f);
  float z = m2.eulerAngles().z;
  // Rounding may leave the angle just above 0 or just below 360, and both mean the same rotation.
  EXPECT_TRUE(z < 1e-3f || z > 359.999f) << z;
  Vector3 r = Quaternion::Euler(0, 0, 90) * Vector3(1, 0, 0);
  EXPECT_NEAR(r.x, 0.0f, 1e-6f);
  EXPECT_NEAR(r.y, 1.0f, 1e-6f);
  EXPECT_NEAR(Quaternion::Angle(a, b), 90.0f, 1e-3f);
}

TEST(ColorTest, LerpAndBytes) {
  Color c = Color::Lerp(Color::black(), Color::white(), 0.5f);
  EXPECT_FLOAT_EQ(c.r, 0.5f);
  EXPECT_EQ(Color::FromBytes(255, 0, 0), Color::red());
}

}  // namespace
