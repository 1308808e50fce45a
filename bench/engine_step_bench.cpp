// The frame's own overhead: Engine::Step over 1,000 active objects with an empty Update.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"

namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

class Empty : public engine::Component {
  void Update() override {}
};

void BM_EngineStep(benchmark::State& state) {
  engine::Engine eng;
  for (int64_t i = 0; i < state.range(0); ++i) engine::SceneObject::Create("o")->AddComponent<Empty>();
  for (int i = 0; i < 5; ++i) eng.Step(1.0f / 60.0f);
  long before = g_allocations.load();
  for (auto _ : state) eng.Step(1.0f / 60.0f);
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(g_allocations.load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EngineStep)->Arg(1000);

}  // namespace
