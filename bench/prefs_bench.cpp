// The local save of the user record: SecurePrefsEx::setClass runs on every coin that lands, so it must stay
// well under 100 us (serialise, pad to the buffer, Base64, encipher, stage for the frame-end commit). The
// user record holds a mid-game player's values.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/store/StoreSystem.h"
#include "data/player/NewUserData.h"
#include "framework/SecurePrefsEx.h"
#include "testing/engine/TempDir.h"

namespace {

using kelvaris::testing::TempDir;

NewUserData MidGameUser() {
  NewUserData u;
  u.uid = 1234567;
  u.nickName = "SwordOfDawn";
  u.createdTime = "2024-03-01 09:12:44";
  u.lan = "EN";
  u.level = 187;
  u.rebirthLv = 12;
  u.rebirthCnt = 31;
  u.exp = 912345678;
  u.gold = 98765432101;
  u.jewel = 45210;
  u.atkLevel = 5400;
  u.hpLevel = 5120;
  u.hpSpdLevel = 800;
  u.playTime = 381234.5f;
  u.eqHeroList = {2, 0, 5};
  u.heroes = {0, 1, 2, 3, 5, 8};
  u.wings = {1, 3, 8};
  u.accGetGold = 912345678901;
  u.lastSaveTime = 63842134567.1234567;
  return u;
}

// Arg 0: the in-memory stores (the format alone); 1: the device store, enciphered and staged.
engine::Settings PrefsSettings(bool device, const std::string& dir) {
  static const bool quiet = (engine::Debug::SetSink([](engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  engine::Settings s;
  s.Set("store.backend", device ? "sqlite" : "memory");
  s.Set("app.data_dir", dir);
  s.Set("store.sync", "normal");
  return s;
}

void BM_SecureSetClassUserRecord(benchmark::State& state) {
  TempDir dir;
  engine::Engine eng(PrefsSettings(state.range(0) != 0, dir.path()));
  NewUserData user = MidGameUser();
  for (auto _ : state) {
    user.gold += 37;  // a coin landed
    SecurePrefsEx::setClass("SS_USER_DATA1234567", user);
  }
  state.counters["chars"] =
      static_cast<double>(eng.System<engine::StoreSystem>().secure().GetString("SS_USER_DATA1234567").size());
}
BENCHMARK(BM_SecureSetClassUserRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The start-up read of the same record.
void BM_SecureGetClassUserRecord(benchmark::State& state) {
  TempDir dir;
  engine::Engine eng(PrefsSettings(state.range(0) != 0, dir.path()));
  SecurePrefsEx::setClass("SS_USER_DATA1234567", MidGameUser());
  for (auto _ : state) {
    auto user = SecurePrefsEx::getClass<NewUserData>("SS_USER_DATA1234567");
    if (!user) state.SkipWithError("read failed");
    benchmark::DoNotOptimize(user.get());
  }
}
BENCHMARK(BM_SecureGetClassUserRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
