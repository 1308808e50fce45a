// 1,000 routines waiting in Engine::Step: resumed every frame, waiting on seconds, waiting on a predicate.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "testing/engine/AllocCounter.h"
#include "engine/routine/Routine.h"

namespace {

class Host : public engine::Component {};

bool g_never = false;

engine::Routine Waiting(int kind) {
  for (;;) {
    if (kind == 0) co_await engine::NextFrame{};
    if (kind == 1) co_await engine::WaitForSeconds{0.05f};
    if (kind == 2) co_await engine::WaitUntil{[] { return g_never; }};
  }
}

void BM_WaitingRoutines(benchmark::State& state) {
  engine::Engine eng;
  for (int i = 0; i < 1000; ++i) {
    engine::SceneObject::Create("o")->AddComponent<Host>()->StartRoutine(Waiting(static_cast<int>(state.range(0))));
  }
  for (int i = 0; i < 5; ++i) eng.Step(1.0f / 60.0f);
  long before = kelvaris::testing::AllocationCount().load();
  for (auto _ : state) eng.Step(1.0f / 60.0f);
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(kelvaris::testing::AllocationCount().load() - before) / static_cast<double>(state.iterations()));
}
// 0: next frame, 1: 0.05 s (resumed every third frame), 2: a predicate that stays false.
BENCHMARK(BM_WaitingRoutines)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
