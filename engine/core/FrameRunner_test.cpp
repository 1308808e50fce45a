#include "engine/core/FrameRunner.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameRunnerTest, FastForwardCountsWholeFramesWithoutDrift) {
  struct Case {
    double seconds;
    float step;
    int64_t frames;
  };
  const Case cases[] = {
      {2.0, 1.0f / 60.0f, 120},
      {360000.0, 1.0f / 60.0f, 21'600'000},  // a sum of float steps stops one frame short here
      {1.0, 0.5f, 2},                         // an exact multiple gains nothing
      {1.01, 0.5f, 3},                        // a part frame is a whole one
      {1.0, 0.3f, 4},                         // a step that is no whole rate
      {0.0, 1.0f / 60.0f, 0},
      {-5.0, 1.0f / 60.0f, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FastForwardFrames(c.seconds, c.step), c.frames) << c.seconds << " s at " << c.step;
  }
}

}  // namespace
}  // namespace engine
