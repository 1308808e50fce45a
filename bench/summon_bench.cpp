// The largest monster group: group 29 of a 30-group stage, 62 monsters 0.05 s apart (one tween sequence,
// one pool pop and one enable each). Each iteration asks for the group and steps 0.02 s frames until the
// last monster stands; "us_per_frame" is the average frame over that time (the frame's other work, the
// monsters already out asleep, included), to be set against a 16.7 ms frame. The monsters go back to the
// pool between iterations, outside the timing; the pool has its copies from an untimed first group.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "battle/BattleLog.h"
#include "battle/units/EnemyEntity.h"
#include "battle/units/MNEntity.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "flow/RandomTileSetting.h"
#include "flow/eMonster.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNMonsterPool.h"
#include "testing/BattleScene.h"

namespace {

using kelvaris::testing::BattleScene;

constexpr int32_t kLastGroup = 29;
constexpr size_t kGroupSize = 62;

void BM_SummonLargestGroup(benchmark::State& state) {
  BattleScene scene;
  BattleLog::SetMode(BattleLog::Mode::Off);
  for (int k = static_cast<int>(eMonster::Reaper); k <= static_cast<int>(eMonster::Tauren); ++k) {
    const std::string name(engine::text::EnumNames<eMonster>().NameOf(static_cast<eMonster>(k)));
    scene.AddTemplate(
        *scene.monsterPool, name,
        [](engine::SceneObject& root) {
          BattleScene::BuildUnitParts(root, {.skeleton = "", .atkRadius = -1, .hitRadius = 0.5f, .hpBar = false});
          root.AddComponent<EnemyEntity>()->_teamType = eTeamType::Enemy;
        });
  }
  scene.BuildMap(1, 0, 1);
  scene.UseMapSummons();
  LocalPrefsEx::setInt("THUNDER_SKILL_DIFF", 2);
  scene.StartMap(eStageType::ThunderSkill);
  RandomTileSetting& map = *scene.tileSetting;
  auto& enemies = scene.entities->_enemyEntityList;

  // One untimed group first, so the pool holds its copies (a copy made on demand counts as an allocation
  // of the first stage, not of every group).
  map._groupIdx = kLastGroup;
  map.NextEnemyGroupSummon();
  scene.RunFor(4.0f);

  int64_t frames = 0;
  double seconds = 0.0;
  for (auto _ : state) {
    state.PauseTiming();
    map._groupIdx = -2;  // stopped, so clearing the field asks for nothing
    while (!enemies.empty()) enemies.back()->RemoveEntity(true);
    map._groupIdx = kLastGroup;
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    map.NextEnemyGroupSummon();
    int64_t n = 0;
    while ((enemies.size() < kGroupSize || engine::tween::IsTweening(map.SummonId())) && n < 400) {
      scene.Step();
      ++n;
    }
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    frames += n;
    if (enemies.size() != kGroupSize) state.SkipWithError("the group did not appear in full");
  }
  state.counters["frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["us_per_frame"] = frames > 0 ? seconds * 1e6 / static_cast<double>(frames) : 0.0;
}
BENCHMARK(BM_SummonLargestGroup)->Unit(benchmark::kMillisecond);

}  // namespace
