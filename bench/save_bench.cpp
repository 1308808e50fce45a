// Saving a mid-game player (250 items, every skill, relic and pet listed): the seven local saves of a
// frame that touches everything, and the full save with its request text. Both have to stay small
// next to a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/store/SqliteStore.h"
#include "engine/store/StoreCipher.h"
#include "engine/store/StoreDatabase.h"
#include "engine/store/StoreSystem.h"
#include "online/NetworkManager.h"
#include "testing/GameFixture.h"
#include "testing/engine/AllocCounter.h"
#include "testing/engine/TempDir.h"

namespace {

using kelvaris::testing::AllocationCount;
using kelvaris::testing::GameFixture;
using kelvaris::testing::TempDir;

// Global allocations per save over the timed loop (0 in sanitizer builds, which count nothing).
void CountAllocations(benchmark::State& state, long before, int savesPerIteration) {
  const double saves = static_cast<double>(state.iterations()) * savesPerIteration;
  state.counters["allocs_per_save"] = static_cast<double>(AllocationCount().load() - before) / saves;
}

GameFixture::Options MidGamePlayer() {
  return {.player = GameFixture::Player::MidGame, .uid = 1234, .captureLog = false};
}

// Arg 1: the device stores on disk, the secure one enciphered, as a player's device has them.
void UseDeviceStores(benchmark::State& state, GameFixture& p, const TempDir& dir) {
  if (state.range(0) == 0) return;
  auto db = engine::StoreDatabase::Open(dir.path() + "/store.db");
  engine::StoreCipher::Key key{};
  for (size_t i = 0; i < key.size(); ++i) key[i] = static_cast<uint8_t>(i * 7 + 1);
  p.eng().System<engine::StoreSystem>().Use(std::make_shared<engine::SqlitePlainStore>(db),
                                             std::make_shared<engine::SqliteSecureStore>(db, engine::StoreCipher(key)));
}

void BM_SevenLocalSaves(benchmark::State& state) {
  GameFixture p(MidGamePlayer());
  TempDir dir;
  UseDeviceStores(state, p, dir);
  MNData* data = p.data();
  const long allocations = AllocationCount().load();
  for (auto _ : state) {
    data->SaveUserDataLocal();
    data->SaveUserSkillDataLocal();
    data->SaveUserItemDataLocal();
    data->SaveBattleDataLocal();
    data->SaveUserRelicsDataLocal();
    data->SaveUserPetDataLocal();
    data->SaveUserTimeDataLocal();
    p.secure()->ClearWrites();
  }
  CountAllocations(state, allocations, 7);
  state.SetItemsProcessed(state.iterations() * 7);
  p.eng().System<engine::StoreSystem>().Save();
}
BENCHMARK(BM_SevenLocalSaves)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// One record's local save, the 250-item record: serialise, encode and (Arg 1) encipher. The frame-end
// commit is not part of it.
void BM_ItemRecordLocalSave(benchmark::State& state) {
  GameFixture p(MidGamePlayer());
  TempDir dir;
  UseDeviceStores(state, p, dir);
  const long allocations = AllocationCount().load();
  for (auto _ : state) {
    p.data()->SaveUserItemDataLocal();
    p.secure()->ClearWrites();
  }
  CountAllocations(state, allocations, 1);
  p.eng().System<engine::StoreSystem>().Save();
}
BENCHMARK(BM_ItemRecordLocalSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The same record save timed one by one, for its spread: p50 and p99 in microseconds (the commit at the
// frame's end excluded, as above).
void BM_RecordSaveQuantiles(benchmark::State& state) {
  GameFixture p(MidGamePlayer());
  TempDir dir;
  UseDeviceStores(state, p, dir);
  std::vector<double> us;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    p.data()->SaveUserItemDataLocal();
    us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count());
    p.secure()->ClearWrites();
  }
  std::sort(us.begin(), us.end());
  const auto at = [&](double q) { return us[std::min(us.size() - 1, static_cast<size_t>(q * us.size()))]; };
  if (!us.empty()) {
    state.counters["p50_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
  }
  p.eng().System<engine::StoreSystem>().Save();
}
BENCHMARK(BM_RecordSaveQuantiles)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The full save of everything as a pause runs it: the seven stamped exports and device stores, the
// eight parts, the request text, its hand-over to a scripted transport, and the frame that delivers
// the answer.
void BM_FullSave(benchmark::State& state) {
  GameFixture p(MidGamePlayer());
  int64_t saved = 0;
  for (auto _ : state) {
    p.data()->SaveData(DataType::All, [&](bool ok) { saved += ok ? 1 : 0; });
    p.eng().Step(1.0f / 60.0f);
    p.fake().ClearRequests();
    p.secure()->ClearWrites();
  }
  if (saved != state.iterations()) state.SkipWithError("a save was not accepted");
  state.counters["body_bytes"] = static_cast<double>(p.nm()->saveReqeustJson.size());
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMicrosecond);

}  // namespace
