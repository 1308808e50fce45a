// Warm pool traffic in the battle scene: an effect popped from the named object pool and given back, and a
// copy taken from a typed pool and returned, with the battle log off and counting. Reported with the
// allocations per pop-and-return pair, which must stay 0.
#include <benchmark/benchmark.h>

#include "battle/BattleLog.h"
#include "battle/pools/ObjectPoolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneObject.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"
#include "testing/engine/AllocCounter.h"

namespace {

using kelvaris::testing::AllocationCount;
using kelvaris::testing::BattleScene;

void Report(benchmark::State& state, long before) {
  state.counters["allocs_per_pair"] = benchmark::Counter(static_cast<double>(AllocationCount().load() - before) /
                                                         static_cast<double>(state.iterations()));
}

void BM_NamedPoolPopPush(benchmark::State& state) {
  BattleScene scene;
  BattleLog::SetMode(static_cast<BattleLog::Mode>(state.range(0)));
  MNObjectPool& pool = *scene.objectPool;
  engine::SceneObject* warm = pool.PopFromPool("FX_Heal");
  pool.PushToPool("FX_Heal", warm);
  const long before = AllocationCount().load();
  for (auto _ : state) {
    engine::SceneObject* fx = pool.PopFromPool("FX_Heal");
    pool.PushToPool("FX_Heal", fx);
  }
  Report(state, before);
}
// 0: log off, 1: counting.
BENCHMARK(BM_NamedPoolPopPush)->Arg(0)->Arg(1);

void BM_TypedPoolGetReturn(benchmark::State& state) {
  BattleScene scene;
  BattleLog::SetMode(static_cast<BattleLog::Mode>(state.range(0)));
  engine::Resources::Register("Bench/Fx", [](engine::SceneObject&) {});
  auto* manager = engine::SceneObject::Create("ObjectPoolManager")->AddComponent<ObjectPoolManager>();
  manager->AddCustomPool(ObjectPool::PoolInfo{PoolObjectType::FX_Hit, engine::Resources::Load("Bench/Fx"), 4, true});
  const long before = AllocationCount().load();
  for (auto _ : state) {
    engine::SceneObject* fx = manager->GetObjectFromPool(PoolObjectType::FX_Hit, {1, 2, 0});
    manager->ReturnObjectToPool(fx);
  }
  Report(state, before);
}
BENCHMARK(BM_TypedPoolGetReturn)->Arg(0)->Arg(1);

}  // namespace
