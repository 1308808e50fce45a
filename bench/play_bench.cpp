// The main job against the in-process development server: the speed of the main stage line in fast-forward
// (the whole loop: driver, units, summons, loot, HUD, local saves), the start-up from scene 0 to the first
// group with a cold and a warm cache, and the peak memory of an hour of game time.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/Play.h"
#include "engine/core/Debug.h"
#include "testing/GameFixture.h"
#include "testing/engine/TempDir.h"

namespace {

using kelvaris::app::PlayOptions;
using kelvaris::app::PlaySession;

PlayOptions Options(const std::string& dataDir) {
  PlayOptions o;
  o.contentDir = std::string(KELVARIS_SOURCE_DIR) + "/content";
  o.settings.Set("app.data_dir", dataDir);
  o.settings.Set("render.asset_list", o.contentDir + "/art.list");
  o.settings.Set("audio.clip_list", o.contentDir + "/sounds.list");
  o.print = [](std::string_view) {};
  return o;
}

struct Quiet {
  Quiet() : previous(engine::Debug::SetSink([](engine::LogLevel, const std::string&) {})) {}
  ~Quiet() { engine::Debug::SetSink(std::move(previous)); }
  engine::LogSink previous;
};

// Up to the first group of the first stage; false when it did not come within a minute of game time.
bool ReachBattle(PlaySession& session) {
  if (!session.Start()) return false;
  for (int i = 0; i < 60 * 60 && !session.InBattle(); ++i) session.Step();
  return session.InBattle();
}

// One iteration: one second of game time on the main stage line (60 frames).
void BM_MainStageFastForward(benchmark::State& state) {
  Quiet quiet;
  kelvaris::testing::TempDir dir("kelvaris-bench");
  kelvaris::testing::GameFixture::ResetPopups();
  PlaySession session(Options(dir.path()));
  if (!ReachBattle(session)) {
    state.SkipWithError("the first group never came");
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < 60; ++i) session.Step();
  }
  state.counters["sim_s_per_wall_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["stages"] = static_cast<double>(session.summary().stagesStarted);
}
BENCHMARK(BM_MainStageFastForward)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

// Scene 0 to the first group: arg 0 a cold cache (a new folder each time), 1 a warm one (a folder played once).
void BM_StartUpToFirstWave(benchmark::State& state) {
  Quiet quiet;
  const bool warm = state.range(0) == 1;
  kelvaris::testing::TempDir warmDir("kelvaris-bench");
  if (warm) {
    kelvaris::testing::GameFixture::ResetPopups();
    PlayOptions o = Options(warmDir.path());
    o.seconds = 5.0;
    PlaySession first(std::move(o));
    if (first.Run() != 0) {
      state.SkipWithError("the warming launch failed");
      return;
    }
  }
  for (auto _ : state) {
    state.PauseTiming();
    auto coldDir = std::make_unique<kelvaris::testing::TempDir>("kelvaris-bench");
    kelvaris::testing::GameFixture::ResetPopups();
    auto session = std::make_unique<PlaySession>(Options(warm ? warmDir.path() : coldDir->path()));
    state.ResumeTiming();
    if (!ReachBattle(*session)) {
      state.SkipWithError("the first group never came");
      return;
    }
    state.PauseTiming();
    session.reset();
    coldDir.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartUpToFirstWave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// An hour of game time in fast-forward; the counter is the process's peak resident size.
void BM_HourOfPlayPeakMemory(benchmark::State& state) {
  Quiet quiet;
  for (auto _ : state) {
    kelvaris::testing::TempDir dir("kelvaris-bench");
    kelvaris::testing::GameFixture::ResetPopups();
    PlayOptions o = Options(dir.path());
    o.seconds = 3600.0;
    PlaySession session(std::move(o));
    if (session.Run() != 0) {
      state.SkipWithError("the road stopped");
      return;
    }
    state.counters["stages"] = static_cast<double>(session.summary().stagesStarted);
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}
BENCHMARK(BM_HourOfPlayPeakMemory)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
