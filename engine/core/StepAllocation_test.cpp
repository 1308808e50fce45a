// The frame's own overhead must not allocate once running.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "testing/engine/AllocCounter.h"

namespace {

// The empty Update adds no allocations of its own to the count.
class Empty : public engine::Component {
  void Update() override {}
};

TEST(StepAllocationTest, SteadyStateStepDoesNotAllocate) {
  if (!kelvaris::testing::kAllocationCountingEnabled) {
    GTEST_SKIP() << "allocation counting is off in sanitizer builds";
  }
  engine::Engine eng;
  for (int i = 0; i < 1000; ++i) engine::SceneObject::Create("o")->AddComponent<Empty>();
  // Warm-up frames let buffers that grow on first use reach their size before the counter is read;
  // just the 100 steps after it count.
  for (int i = 0; i < 5; ++i) eng.Step(1.0f / 60.0f);
  long before = kelvaris::testing::AllocationCount().load();
  for (int i = 0; i < 100; ++i) eng.Step(1.0f / 60.0f);
  EXPECT_EQ(kelvaris::testing::AllocationCount().load() - before, 0);
}

}  // namespace
