// The preference stores on disk: a frame of record saves (100 secure sets of 2 KB, then the frame-end
// commit), and the cached spec document (a 2 MB string) set, saved and read.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/store/StoreSystem.h"
#include "testing/engine/TempDir.h"

namespace {

using kelvaris::testing::TempDir;

// The secure key comes from the key file made on first open, as on a device.
engine::Settings StoreSettings(const std::string& dir, bool fullSync) {
  static const bool quiet = (engine::Debug::SetSink([](engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  engine::Settings s;
  s.Set("app.data_dir", dir);
  s.Set("store.sync", fullSync ? "full" : "normal");
  return s;
}

// Arg: 1 = synchronous FULL (survives a power loss), 0 = NORMAL.
void BM_SecureSets100x2KBAndFrameCommit(benchmark::State& state) {
  TempDir dir;
  engine::Engine eng(StoreSettings(dir.path(), state.range(0) != 0));
  auto& stores = eng.System<engine::StoreSystem>();
  std::vector<std::string> keys;
  for (int i = 0; i < 100; ++i) keys.push_back("SS_USER_DATA_" + std::to_string(i));
  std::string value(2048, 'r');
  int round = 0;
  for (auto _ : state) {
    value[0] = static_cast<char>('a' + round++ % 26);
    for (const auto& key : keys) stores.secure().SetString(key, value);
    eng.Step(1.0f / 60.0f);  // the frame-end commit
  }
  state.SetItemsProcessed(state.iterations() * 100);
}
BENCHMARK(BM_SecureSets100x2KBAndFrameCommit)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

void BM_SpecData2MBSetAndSave(benchmark::State& state) {
  TempDir dir;
  engine::Engine eng(StoreSettings(dir.path(), true));
  auto& plain = eng.System<engine::StoreSystem>().plain();
  std::string doc(2 * 1024 * 1024, '{');
  int round = 0;
  for (auto _ : state) {
    doc[0] = static_cast<char>('a' + round++ % 26);
    plain.SetString("SPEC_DATA", doc);
    plain.Save();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(doc.size()));
}
BENCHMARK(BM_SpecData2MBSetAndSave)->Unit(benchmark::kMillisecond);

// What the frame that caches a downloaded 2 MB document costs: the set and the frame's end with its
// commit. Between rounds (untimed) the store is saved, so each round starts with nothing in flight.
void BM_SpecData2MBSetAndFrame(benchmark::State& state) {
  TempDir dir;
  engine::Engine eng(StoreSettings(dir.path(), true));
  auto& stores = eng.System<engine::StoreSystem>();
  stores.plain().SetInt("SPEC_VERSION", 0);
  stores.Save();
  std::string doc(2 * 1024 * 1024, '{');
  int round = 0;
  for (auto _ : state) {
    doc[0] = static_cast<char>('a' + round % 26);
    stores.plain().SetString("SPEC_DATA", doc);
    stores.plain().SetInt("SPEC_VERSION", ++round);
    eng.Step(1.0f / 60.0f);
    state.PauseTiming();
    stores.Save();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_SpecData2MBSetAndFrame)->Unit(benchmark::kMillisecond);

void BM_SpecData2MBRead(benchmark::State& state) {
  TempDir dir;
  engine::Engine eng(StoreSettings(dir.path(), true));
  auto& plain = eng.System<engine::StoreSystem>().plain();
  plain.SetString("SPEC_DATA", std::string(2 * 1024 * 1024, '{'));
  plain.Save();
  for (auto _ : state) {
    std::string doc = plain.GetString("SPEC_DATA");
    benchmark::DoNotOptimize(doc.data());
  }
  state.SetBytesProcessed(state.iterations() * 2 * 1024 * 1024);
}
BENCHMARK(BM_SpecData2MBRead)->Unit(benchmark::kMicrosecond);

// A restart: opening the store with the 2 MB document and 100 sealed records in it.
void BM_OpenStoresWithSpecDataAndRecords(benchmark::State& state) {
  TempDir dir;
  {
    engine::Engine eng(StoreSettings(dir.path(), true));
    auto& stores = eng.System<engine::StoreSystem>();
    stores.plain().SetString("SPEC_DATA", std::string(2 * 1024 * 1024, '{'));
    for (int i = 0; i < 100; ++i) stores.secure().SetString("SS_USER_DATA_" + std::to_string(i), std::string(2048, 'r'));
  }
  for (auto _ : state) {
    engine::Engine eng(StoreSettings(dir.path(), true));
    benchmark::DoNotOptimize(eng.System<engine::StoreSystem>().secure().HasKey("SS_USER_DATA_0"));
  }
}
BENCHMARK(BM_OpenStoresWithSpecDataAndRecords)->Unit(benchmark::kMillisecond);

}  // namespace
