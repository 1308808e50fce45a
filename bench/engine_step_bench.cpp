// The frame's own overhead: Engine::Step over 1,000 active objects with an empty Update.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "testing/engine/AllocCounter.h"

namespace {

class Empty : public engine::Component {
  void Update() override {}
};

void BM_EngineStep(benchmark::State& state) {
  engine::Engine eng;
  // Every object carries one Empty component, so the measured time is the engine's walk over them
  // and its call into a body that does nothing.
  for (int64_t i = 0; i < state.range(0); ++i) engine::SceneObject::Create("o")->AddComponent<Empty>();
  for (int i = 0; i < 5; ++i) eng.Step(1.0f / 60.0f);
  // Read after five untimed steps, so what set-up and the first frames allocate stays out of the
  // figure.
  long before = kelvaris::testing::AllocationCount().load();
  for (auto _ : state) eng.Step(1.0f / 60.0f);
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(kelvaris::testing::AllocationCount().load() - before) / static_cast<double>(state.iterations()));
}
BENCHMARK(BM_EngineStep)->Arg(1000);

}  // namespace
