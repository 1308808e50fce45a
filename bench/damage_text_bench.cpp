// One pooled damage number reused: taken from the pool, shown, run to its end and back, over and over.
// Reported with the allocations per reuse, which must stay 0 (the hop sequence is built once and restarted).
#include <benchmark/benchmark.h>

#include "battle/BattleLog.h"
#include "battle/effects/DamageText.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"
#include "testing/engine/AllocCounter.h"

namespace {

using kelvaris::testing::AllocationCount;
using kelvaris::testing::BattleScene;

// Frames of 0.02 s that cover one number's run.
constexpr int kFramesPerRun = 34;

void ShowOnce(BattleScene& scene, bool critical) {
  engine::SceneObject* obj = scene.objectPool->PopFromPool(DamageText::kPoolKey, nullptr);
  obj->transform()->SetPosition({1, 2, 0});
  obj->GetComponent<DamageText>()->ActDamage(123456, engine::Color::white(), critical ? "CRIT" : "", 40, "", 0);
  for (int i = 0; i < kFramesPerRun; ++i) scene.Step();
}

void BM_ReusedNumber(benchmark::State& state) {
  BattleScene scene;
  BattleLog::SetMode(BattleLog::Mode::Off);
  scene.AddTemplate(*scene.objectPool, std::string(DamageText::kPoolKey), DamageText::Build, 1);
  const bool critical = state.range(0) != 0;
  ShowOnce(scene, critical);  // the first use builds the sequence
  const long before = AllocationCount().load();
  for (auto _ : state) ShowOnce(scene, critical);
  state.counters["allocs_per_reuse"] = benchmark::Counter(static_cast<double>(AllocationCount().load() - before) /
                                                          static_cast<double>(state.iterations()));
}
// 0: a normal hit, 1: a critical one.
BENCHMARK(BM_ReusedNumber)->Arg(0)->Arg(1);

}  // namespace
