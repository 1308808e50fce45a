// The unit driver: one pass over 100 listed units with an empty step, and a monster group of 62 being
// listed and leaving again. Both report their allocations per iteration, which must stay 0.
#include <benchmark/benchmark.h>

#include <vector>

#include "battle/units/Entity.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/random/Random.h"
#include "flow/MNUpdate.h"
#include "testing/engine/AllocCounter.h"

namespace {

class Driver : public MNUpdate {
 public:
  using MNUpdate::Update;
};

class Idle : public Entity {
 public:
  void UpdateEntity() override { benchmark::DoNotOptimize(this); }
};

std::vector<Entity*> MakeUnits(int count) {
  std::vector<Entity*> units;
  for (int i = 0; i < count; ++i) units.push_back(engine::SceneObject::Create("Unit")->AddComponent<Idle>());
  return units;
}

void ReportAllocations(benchmark::State& state, long before) {
  const long allocs = kelvaris::testing::AllocationCount().load() - before;
  state.counters["allocs_per_iter"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
}

void BM_DriverPass(benchmark::State& state) {
  engine::Engine eng;
  auto* driver = engine::SceneObject::Create("MNUpdate")->AddComponent<Driver>();
  for (Entity* unit : MakeUnits(static_cast<int>(state.range(0)))) driver->PushEntity(unit);
  driver->Update();
  long before = kelvaris::testing::AllocationCount().load();
  for (auto _ : state) driver->Update();
  ReportAllocations(state, before);
}
BENCHMARK(BM_DriverPass)->Arg(100);

// A group spawns in order and dies in a seeded order, beside the hero and a pet that stay listed.
void BM_GroupPushPop(benchmark::State& state) {
  engine::Engine eng;
  auto* driver = engine::SceneObject::Create("MNUpdate")->AddComponent<Driver>();
  for (Entity* unit : MakeUnits(2)) driver->PushEntity(unit);
  std::vector<Entity*> group = MakeUnits(static_cast<int>(state.range(0)));
  std::vector<Entity*> deaths = group;
  engine::Random random(11);
  for (size_t i = deaths.size(); i > 1; --i) {
    std::swap(deaths[i - 1], deaths[static_cast<size_t>(random.Range(0, static_cast<int>(i)))]);
  }
  for (Entity* u : group) driver->PushEntity(u);
  for (Entity* u : deaths) driver->PopEntity(u);
  long before = kelvaris::testing::AllocationCount().load();
  for (auto _ : state) {
    for (Entity* u : group) driver->PushEntity(u);
    for (Entity* u : deaths) driver->PopEntity(u);
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_GroupPushPop)->Arg(62);

}  // namespace
