// The frame's own overhead must not allocate once running.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"

namespace {
std::atomic<long> g_allocations{0};
}

// The sanitizers bring their own allocator; counting is done in the plain build.
#if !defined(__SANITIZE_ADDRESS__)
#define KELVARIS_COUNT_ALLOCATIONS 1
void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#endif

namespace {

class Empty : public engine::Component {
  void Update() override {}
};

TEST(StepAllocationTest, SteadyStateStepDoesNotAllocate) {
#if !defined(KELVARIS_COUNT_ALLOCATIONS)
  GTEST_SKIP() << "allocation counting is off in sanitizer builds";
#endif
  engine::Engine eng;
  for (int i = 0; i < 1000; ++i) engine::SceneObject::Create("o")->AddComponent<Empty>();
  for (int i = 0; i < 5; ++i) eng.Step(1.0f / 60.0f);
  long before = g_allocations.load();
  for (int i = 0; i < 100; ++i) eng.Step(1.0f / 60.0f);
  EXPECT_EQ(g_allocations.load() - before, 0);
}

}  // namespace
