/*
 * Checks that seeded sources repeat, that draws respect their bounds, that scripted values are
 * served first and clamped, and that the default source can be swapped and restored. The
 * statistical checks use a fixed seed, so they give the same outcome on each run.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "engine/random/Random.h"

using engine::Random;
using engine::ScopedDefaultRandom;
using engine::Vector2;

namespace {

TEST(RandomTest, SeededSourcesRepeat) {
  Random a(42), b(42), c(43);
  bool differs = false;
  for (int i = 0; i < 100; ++i) {
    uint32_t x = a.NextUInt32();
    EXPECT_EQ(x, b.NextUInt32());
    differs |= x != c.NextUInt32();
  }
  EXPECT_TRUE(differs);
  a.SetSeed(7);
  b.SetSeed(7);
  EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(RandomTest, RangesAndTheirEnds) {
  Random r(1);
  int counts[4] = {};
  bool sawMin = false, sawMax = false;
  // The different draws are interleaved on one generator, so the bounds are checked on a mixed
  // sequence.
  for (int i = 0; i < 40000; ++i) {
    int v = r.Range(0, 4);
    ASSERT_TRUE(v >= 0 && v < 4);
    ++counts[v];
    int n = r.Range(-3, -1);
    ASSERT_TRUE(n == -3 || n == -2);
    float f = r.Range(-2.0f, 2.0f);
    ASSERT_TRUE(f >= -2.0f && f <= 2.0f);
    float u = r.Value();
    ASSERT_TRUE(u >= 0.0f && u <= 1.0f);
    double d = r.NextDouble();
    ASSERT_TRUE(d >= 0.0 && d < 1.0);
    Vector2 p = r.InsideUnitCircle();
    ASSERT_LE(p.x * p.x + p.y * p.y, 1.0f + 1e-6f);
    // The span here is 4294967295, which fits uint32_t but not int, so this exercises the widening
    // arithmetic in Range.
    int wide = r.Range(INT_MIN, INT_MAX);
    sawMin |= wide < -2000000000;
    sawMax |= wide > 2000000000;
  }
  // The expected spread is about 87 per bucket, so 500 is a wide margin.
  for (int c : counts) EXPECT_NEAR(c, 10000, 500);
  EXPECT_TRUE(sawMin && sawMax);
  EXPECT_EQ(r.Range(5, 6), 5);
  EXPECT_EQ(r.Range(5, 5), 5);  // empty range answers the minimum
  EXPECT_EQ(r.Range(5, 2), 5);
  EXPECT_EQ(r.Range(3.0f, 3.0f), 3.0f);
  float rev = r.Range(2.0f, 1.0f);
  EXPECT_TRUE(rev >= 1.0f && rev <= 2.0f);
}

TEST(RandomTest, ScriptedDrawsComeFirstAndStayInRange) {
  Random r(9);
  r.ScriptInts({2, 99, -5});
  // Range and Value share this queue: Range takes 100, then Value takes 0.25, and 7 comes out
  // clamped to 1.
  r.ScriptFloats({100.0f, 0.25f, 7.0f});
  r.ScriptPoints({{3.0f, 4.0f}});
  EXPECT_EQ(r.ScriptedLeft(), 7u);
  EXPECT_EQ(r.Range(0, 3), 2);
  EXPECT_EQ(r.Range(0, 3), 2);  // 99 clamped into [0, 3)
  EXPECT_EQ(r.Range(0, 3), 0);
  EXPECT_EQ(r.Range(0.0f, 100.0f), 100.0f);  // the inclusive upper end
  EXPECT_EQ(r.Value(), 0.25f);
  EXPECT_EQ(r.Value(), 1.0f);
  // The scripted point (3, 4) has length 5 and is scaled back onto the circle as (0.6, 0.8).
  Vector2 p = r.InsideUnitCircle();
  EXPECT_FLOAT_EQ(p.x, 0.6f);
  EXPECT_FLOAT_EQ(p.y, 0.8f);
  EXPECT_EQ(r.ScriptedLeft(), 0u);
  r.ScriptInts({1});
  r.ClearScript();
  EXPECT_EQ(r.ScriptedLeft(), 0u);
}

TEST(RandomTest, DefaultIsReplaceableAndClockSourcesDiffer) {
  Random* original = &Random::Default();
  {
    ScopedDefaultRandom scoped(5);
    EXPECT_EQ(&Random::Default(), &scoped.random());
    Random same(5);
    // Equal first draws show that the scope really seeded the default with 5.
    EXPECT_EQ(Random::Default().NextUInt32(), same.NextUInt32());
  }
  EXPECT_EQ(&Random::Default(), original);
  Random a = Random::FromClock(), b = Random::FromClock();
  EXPECT_NE(a.NextUInt32(), b.NextUInt32());
}

}  // namespace
