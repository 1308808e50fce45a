// The battle step of a frame with 10 units swinging at listed targets (a hit on every "Attack_Start")
// and 10 walking towards theirs, skeletons advancing. Reported with the allocations per frame.
// Arg 0: the targets have no skeleton (they neither swing back nor flash), so the frame is the unit step
// alone, which must allocate nothing (it builds no texts and no lists). Arg 1: the targets have skeletons:
// both sides swing, and a unit flashes on every hit that finds no flash running; each flash is a new tween
// sequence of the tween library, which allocates.
#include <benchmark/benchmark.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/effects/DamageText.h"
#include "battle/units/AtkColl.h"
#include "battle/units/Entity.h"
#include "battle/units/MNEntity.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/MNObjectPool.h"
#include "testing/BattleScene.h"
#include "testing/FixedRegistry.h"
#include "testing/engine/AllocCounter.h"

namespace {

using kelvaris::testing::AllocationCount;
using kelvaris::testing::BattleScene;
using kelvaris::testing::FixedRegistry;

std::shared_ptr<engine::SkeletonData> Clip() {
  engine::AnimationData attack{"Attack", 0.5f, true, {}};
  attack.events.resize(2);
  attack.events[0].name = "Attack_Start";
  attack.events[0].time = 0.2f;
  attack.events[1].name = "AniEnd_Attack";
  attack.events[1].time = 0.45f;
  return std::make_shared<engine::SkeletonData>(
      "BenchUnit", std::vector<std::string>{},
      std::vector<engine::AnimationData>{{"Idle", 1.0f, true, {}}, {"Move", 1.0f, true, {}}, attack});
}

Entity* Unit(eTeamType team, engine::Vector3 at, bool skeleton = true) {
  engine::SceneObject* root = engine::SceneObject::Create("Unit");
  root->transform()->SetPosition(at);
  BattleScene::BuildUnitParts(*root, {.skeleton = skeleton ? "BenchUnit" : ""});
  root->SetActive(false);
  auto* unit = root->AddComponent<Entity>();
  unit->_teamType = team;
  unit->_stats._hpMax = std::numeric_limits<int64_t>::max() / 2;
  unit->_stats._damage = 1;
  unit->_stats._moveSpeed = 0.01f;
  unit->_stats._atkSpeed = 1.0f;
  unit->_stats._idleAniSpeed = 1.0f;
  root->SetActive(true);
  unit->_introMotionEnd = true;
  return unit;
}

void BM_UnitStep(benchmark::State& state) {
  BattleScene scene;
  BattleLog::SetMode(BattleLog::Mode::Off);
  scene.AddSkeleton(Clip());
  scene.AddTemplate(
      *scene.objectPool, "DamageText", [](engine::SceneObject& root) { root.AddComponent<DamageText>(); }, 1);
  for (int i = 0; i < 10; ++i) {
    const float y = static_cast<float>(i) * 3.0f;
    Entity* target = Unit(eTeamType::My, {1, y, 0}, state.range(0) != 0);
    Unit(eTeamType::Enemy, {0, y, 0})->_atkColl->PushEntity(target);
    auto* registry = engine::SceneObject::Create("Registry")->AddComponent<FixedRegistry>();
    registry->answer = Unit(eTeamType::My, {1000, y + 1, 0});
    Unit(eTeamType::Enemy, {0, y + 1, 0})->AddEntityManagerListener(registry);
  }
  scene.RunFor(1.0f);  // warm: every unit has swung or walked, lists and pools grown
  const long before = AllocationCount().load();
  for (auto _ : state) scene.Step();
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(AllocationCount().load() - before) /
                                                          static_cast<double>(state.iterations()));
}
BENCHMARK(BM_UnitStep)->Arg(0)->Arg(1);

// The registry's target query of a hero over a full main-line group, and the opponent list into a reused
// buffer: both allocate nothing.
void BM_RegistryNearest(benchmark::State& state) {
  BattleScene scene;
  BattleLog::SetMode(BattleLog::Mode::Off);
  Entity* hero = BattleScene::AddUnit<Entity>(eTeamType::My, eUnitType::Hero);
  for (int i = 0; i < state.range(0); ++i) {
    BattleScene::AddUnit<Entity>(eTeamType::Enemy, eUnitType::Unit, {static_cast<float>(i % 9), i * 0.1f, 0});
  }
  MNEntity& registry = *scene.entities;
  MNEntity::EntityList buffer;
  registry.GetEnemyList(hero, nullptr, buffer);
  benchmark::DoNotOptimize(registry.IGetNearTarget(hero));
  const long before = AllocationCount().load();
  for (auto _ : state) {
    benchmark::DoNotOptimize(registry.IGetNearTarget(hero));
    registry.GetEnemyList(hero, nullptr, buffer);
  }
  state.counters["allocs_per_iter"] = benchmark::Counter(static_cast<double>(AllocationCount().load() - before) /
                                                         static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RegistryNearest)->Arg(62);

}  // namespace
