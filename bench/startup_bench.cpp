// Start-up against the development server, from the load of scene 0 to the stored settings rows:
// with a cold cache (both documents downloaded) and a warm one (both read from the device). Wall time
// per launch; the frames step without sleeping while the server answers on its own threads.
#include <benchmark/benchmark.h>

#include <chrono>

#include "data/player/ConfigType.h"
#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "framework/AppRestart.h"
#include "framework/Pref.h"
#include "framework/Preference.h"
#include "sdk/AdManager.h"
#include "testing/GameFixture.h"
#include "ui_kit/LoadingPop.h"

namespace {

using kelvaris::testing::GameFixture;

bool SettingsStored() {
  return MNData::ins && MNData::ins->GetConfig(ConfigType::user_level_max) && !LoadingPop::instance;
}

// One launch by the full restart; false when the settings did not arrive within 10 s.
bool Launch(GameFixture& game) {
  kelvaris::app::FullRestart();
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  game.Frames(1);
  while (!SettingsStored()) {
    if (std::chrono::steady_clock::now() > end) return false;
    game.Frames(1, 1.0f / 60.0f);
  }
  return true;
}

void StartUp(benchmark::State& state, bool warm) {
  GameFixture game({.backend = GameFixture::Backend::DevServer,
                    .popups = true,
                    .scenes = GameFixture::Scenes::Intro,
                    .holdAds = true,
                    .captureLog = false});
  if (!game.serverRunning()) return state.SkipWithError("the development server did not start");
  Zandrel::AdManager::Instance().holdInit = false;
  if (!Launch(game)) return state.SkipWithError("start-up did not reach the settings");
  for (auto _ : state) {
    if (!warm) {
      state.PauseTiming();
      for (Pref key : {Pref::SPEC_VERSION, Pref::SPEC_DATA, Pref::LAN_VERSION, Pref::LAN_SAVE, Pref::LAN_DATA}) {
        game.plain()->DeleteKey(Preference::Key(key));
      }
      state.ResumeTiming();
    }
    if (!Launch(game)) return state.SkipWithError("start-up did not reach the settings");
  }
}

void BM_StartUpColdCache(benchmark::State& state) { StartUp(state, false); }
void BM_StartUpWarmCache(benchmark::State& state) { StartUp(state, true); }

}  // namespace

BENCHMARK(BM_StartUpColdCache)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StartUpWarmCache)->Unit(benchmark::kMillisecond)->UseRealTime();
