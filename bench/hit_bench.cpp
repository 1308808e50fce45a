// One normal hit in the battle scene: the attacker's record, a copy of it (as an area attack hands out)
// and the defender's intake with its damage number, with the battle log off and counting. Reported with
// the allocations per hit, which must stay 0.
#include <benchmark/benchmark.h>

#include <limits>

#include "battle/BattleLog.h"
#include "battle/effects/DamageText.h"
#include "battle/units/Entity.h"
#include "battle/units/HitInfo.h"
#include "engine/core/SceneObject.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"
#include "testing/engine/AllocCounter.h"

namespace {

using kelvaris::testing::AllocationCount;
using kelvaris::testing::BattleScene;

Entity* Unit(eTeamType team, eUnitType type) {
  Entity* unit = engine::SceneObject::Create("Unit")->AddComponent<Entity>();
  unit->_teamType = team;
  unit->_unitType = type;
  return unit;
}

void BM_NormalHit(benchmark::State& state) {
  BattleScene scene;
  BattleLog::SetMode(static_cast<BattleLog::Mode>(state.range(0)));
  // The live cap stops new numbers once 31 run (nothing steps the frame here), so steady hits show none.
  scene.AddTemplate(*scene.objectPool, "DamageText", DamageText::Build, 32);
  Entity* hero = Unit(eTeamType::My, eUnitType::Hero);
  hero->_stats._criticalPer = 50.0f;
  Entity* monster = Unit(eTeamType::Enemy, eUnitType::Boss);
  monster->_stats._hp = std::numeric_limits<int64_t>::max() / 2;
  HitInfo copy;
  const long before = AllocationCount().load();
  for (auto _ : state) {
    HitInfo hit = hero->GetHitInfo();
    copy.CopyData(hit);
    benchmark::DoNotOptimize(monster->BeHit(copy));
  }
  state.counters["allocs_per_hit"] = benchmark::Counter(static_cast<double>(AllocationCount().load() - before) /
                                                        static_cast<double>(state.iterations()));
}
// 0: log off, 1: counting.
BENCHMARK(BM_NormalHit)->Arg(0)->Arg(1);

}  // namespace
