// 1,000 running tweens in Engine::Step: float value tweens, transform moves, sequences with callbacks.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "testing/engine/AllocCounter.h"
#include "engine/core/Transform.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/Tween.h"

namespace {

using namespace engine::tween;

// Fills an engine with 1,000 endless tweens of the kind chosen by the argument, then times one
// 1/60 s step per pass and reports the average allocations per step.
void BM_RunningTweens(benchmark::State& state) {
  engine::Engine eng;
  // Sized once and never resized, because the tween lambdas keep raw pointers to its elements.
  std::vector<float> values(1000);
  int calls = 0;
  for (int i = 0; i < 1000; ++i) {
    float* v = &values[static_cast<size_t>(i)];
    switch (state.range(0)) {
      case 0:
        To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
        break;
      case 1: {
        engine::Transform* t = engine::SceneObject::Create("o")->transform();
        LocalMove(t, {1, 2, 0}, 0.5f).SetLoops(-1, LoopType::Yoyo).SetId("MOVE");
        break;
      }
      default: {
        Sequence s = NewSequence();
        s.Append(To<float>([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 0.25f));
        // The callback falls inside the 0.25 s tween; the interval then stretches a loop to 0.5 s,
        // so each sequence calls back once every 30 steps or so.
        s.InsertCallback(0.1f, [&calls] { ++calls; }).AppendInterval(0.25f).SetLoops(-1);
        break;
      }
    }
  }
  // Lets first-step work happen before the allocation count is read; five steps are about 0.083 s,
  // short of the first callback at 0.1 s.
  for (int i = 0; i < 5; ++i) eng.Step(1.0f / 60.0f);
  long before = kelvaris::testing::AllocationCount().load();
  for (auto _ : state) eng.Step(1.0f / 60.0f);
  state.counters["allocs_per_step"] =
      benchmark::Counter(static_cast<double>(kelvaris::testing::AllocationCount().load() - before) / static_cast<double>(state.iterations()));
  benchmark::DoNotOptimize(calls);
}
// 0: float value tweens, 1: transform moves, 2: sequences of a tween and a callback.
BENCHMARK(BM_RunningTweens)->Arg(0)->Arg(1)->Arg(2);

}  // namespace
