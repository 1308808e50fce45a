// Loot pieces homing on the HUD in the battle scene: one frame with 32 coins in flight, reported with the
// allocations per frame, which must stay 0 (a flight step allocates nothing; only a set-up does). And the
// HUD's side of a boss kill: its 40 gold landings, each restarting the count-up, marking the user record
// and redrawing the prices, with the record stored once at the frame's end; a frame has 16.7 ms.
#include <benchmark/benchmark.h>

#include "battle/BattleLog.h"
#include "battle/loot/DropCoin.h"
#include "data/player/MNData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"
#include "flow/CvsInGame.h"
#include "framework/MNObjectPool.h"
#include "framework/Util.h"
#include "testing/BattleScene.h"
#include "testing/engine/AllocCounter.h"

namespace {

using kelvaris::testing::AllocationCount;
using kelvaris::testing::BattleScene;

void BM_CoinFlightFrame(benchmark::State& state) {
  BattleScene scene;
  BattleLog::SetMode(BattleLog::Mode::Off);
  scene.AddTemplate(*scene.objectPool, DropCoin::kPoolName,
                    [](engine::SceneObject& root) { root.AddComponent<DropCoin>(); });
  // An icon far enough that no coin reaches it while the benchmark runs.
  engine::Transform* icon = engine::SceneObject::CreateUI("Gold", scene.hud->gameObject())->transform();
  icon->SetPosition({0.0f, 1.0e5f, 0.0f});
  scene.hud->_tsGold = icon;
  for (int i = 0; i < 32; ++i) {
    engine::SceneObject* obj = kelvaris::Util::StartFX({}, engine::Vector3::one(), DropCoin::kPoolName, 1, nullptr);
    auto* coin = obj->GetComponent<DropCoin>();
    coin->_moveSpeed = 3.0f;
    coin->_angle = 180.0f;
    coin->_duration = 1.0e7f;
    coin->Init({static_cast<float>(i), 0.0f, 0.0f}, 10);
  }
  for (int i = 0; i < 10; ++i) scene.Step();
  const long before = AllocationCount().load();
  for (auto _ : state) scene.Step();
  state.counters["allocs_per_frame"] = benchmark::Counter(static_cast<double>(AllocationCount().load() - before) /
                                                          static_cast<double>(state.iterations()));
}
BENCHMARK(BM_CoinFlightFrame);

void BM_BossKillLandings(benchmark::State& state) {
  BattleScene scene;
  BattleLog::SetMode(BattleLog::Mode::Off);
  CvsInGame* hud = scene.hud;
  hud->_txtGold = engine::SceneObject::CreateUI("TxtGold", hud->gameObject())->AddComponent<engine::ui::Text>();
  hud->_tsGold = engine::SceneObject::CreateUI("Gold", hud->gameObject())->transform();
  constexpr int kLandings = 40;
  for (auto _ : state) {
    for (int i = 0; i < kLandings; ++i) hud->AddGold(400);
    scene.data->SaveMarkedRecords();
    // The arrival effects go back to their pool and the probe starts empty, so every kill does the same work.
    state.PauseTiming();
    scene.Step(BattleScene::kEffectLife + BattleScene::kFrame);
    hud->goldAdds.clear();
    state.ResumeTiming();
  }
  state.counters["landings"] = kLandings;
}
BENCHMARK(BM_BossKillLandings)->Unit(benchmark::kMicrosecond);

}  // namespace
