// Saving a mid-game player (250 items, every skill, relic and pet listed): the seven local saves of a
// frame that touches everything, and the full save with its request text. Both have to stay small
// next to a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include "data/player/MNData.h"
#include "engine/core/Engine.h"
#include "engine/net/FakeHttpBackend.h"
#include "online/NetworkManager.h"
#include "testing/GameFixture.h"

namespace {

using kelvaris::testing::GameFixture;

GameFixture::Options MidGamePlayer() {
  return {.player = GameFixture::Player::MidGame, .uid = 1234, .captureLog = false};
}

void BM_SevenLocalSaves(benchmark::State& state) {
  GameFixture p(MidGamePlayer());
  MNData* data = p.data();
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
  state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(BM_SevenLocalSaves)->Unit(benchmark::kMicrosecond);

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
