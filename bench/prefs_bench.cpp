// The local save of the user record: SecurePrefsEx::setClass runs on every coin that lands, so it must stay
// well under 100 us (serialise, pad to the buffer, Base64, encipher, stage for the frame-end commit). The
// record below has the user record's field types and order; its texts hold typical values.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/serial/Fields.h"
#include "engine/store/StoreSystem.h"
#include "framework/SecurePrefsEx.h"

namespace {

namespace fs = std::filesystem;

struct NewUserData {
  int32_t uid = 0;
  int32_t legacyUid = 0;
  int32_t version = 0;
  std::string nickName;
  bool isMigrated = false;
  std::string createdTime;
  std::string migratedTime;
  std::string lan;
  int32_t level = 0;
  int32_t rebirthLv = 0;
  int32_t rebirthCnt = 0;
  int64_t exp = 0;
  int64_t gold = 0;
  int64_t jewel = 0;
  int64_t rebirthStone = 0;
  int64_t petStone = 0;
  int64_t enhanceScroll = 0;
  int64_t pvpTicket = 0;
  int64_t eventToken = 0;
  int64_t atkLevel = 1;
  int64_t hpLevel = 1;
  int64_t hpSpdLevel = 1;
  float playTime = 0;
  int32_t payCnt = 0;
  int32_t dayCnt = 0;
  int32_t wingEqIdx = 0;
  bool thunderSkillBought = false;
  int64_t pvpPoint = 0;
  int64_t pvpTotalPoint = 0;
  uint64_t totalDamage = 0;
  std::vector<int32_t> eqHeroList;
  std::vector<int32_t> heroes;
  std::vector<int32_t> wings;
  int32_t eventType = 0;
  int32_t questStep = 0;
  int32_t questVal = 0;
  int64_t accGetJewel = 0, accUseJewel = 0, accGetGold = 0, accUseGold = 0, accGetRebirthStone = 0,
          accUseRebirthStone = 0, accGetPetStone = 0, accUsePetStone = 0, accGetEventToken = 0, accUseEventToken = 0,
          accGetExp = 0, accGetEnhanceScroll = 0, accUseEnhanceScroll = 0, accGetPvpTicket = 0, accUsePvpTicket = 0,
          accGetPvpPoint = 0, accUsePvpPoint = 0;
  double lastSaveTime = 0;
  bool forceChanged = false;
  int32_t reqJoinOrderId = 0;
  int32_t reqJoinClanId = 0;
  std::string reqClanName;
  bool adFree = false;
  int32_t relicsSlotCount = 4;
  bool reStoneErrRw = false;

  KELVARIS_SERIAL(NewUserData, KELVARIS_FIELD(uid), KELVARIS_FIELD(legacyUid), KELVARIS_FIELD(version),
                  KELVARIS_FIELD(nickName), KELVARIS_FIELD(isMigrated), KELVARIS_FIELD(createdTime),
                  KELVARIS_FIELD(migratedTime), KELVARIS_FIELD(lan), KELVARIS_FIELD(level), KELVARIS_FIELD(rebirthLv),
                  KELVARIS_FIELD(rebirthCnt), KELVARIS_FIELD(exp), KELVARIS_FIELD(gold), KELVARIS_FIELD(jewel),
                  KELVARIS_FIELD(rebirthStone), KELVARIS_FIELD(petStone), KELVARIS_FIELD(enhanceScroll),
                  KELVARIS_FIELD(pvpTicket), KELVARIS_FIELD(eventToken), KELVARIS_FIELD(atkLevel),
                  KELVARIS_FIELD(hpLevel), KELVARIS_FIELD(hpSpdLevel), KELVARIS_FIELD(playTime), KELVARIS_FIELD(payCnt),
                  KELVARIS_FIELD(dayCnt), KELVARIS_FIELD(wingEqIdx), KELVARIS_FIELD(thunderSkillBought),
                  KELVARIS_FIELD(pvpPoint), KELVARIS_FIELD(pvpTotalPoint), KELVARIS_FIELD(totalDamage),
                  KELVARIS_FIELD(eqHeroList), KELVARIS_FIELD(heroes), KELVARIS_FIELD(wings), KELVARIS_FIELD(eventType),
                  KELVARIS_FIELD(questStep), KELVARIS_FIELD(questVal), KELVARIS_FIELD(accGetJewel),
                  KELVARIS_FIELD(accUseJewel), KELVARIS_FIELD(accGetGold), KELVARIS_FIELD(accUseGold),
                  KELVARIS_FIELD(accGetRebirthStone), KELVARIS_FIELD(accUseRebirthStone),
                  KELVARIS_FIELD(accGetPetStone), KELVARIS_FIELD(accUsePetStone), KELVARIS_FIELD(accGetEventToken),
                  KELVARIS_FIELD(accUseEventToken), KELVARIS_FIELD(accGetExp), KELVARIS_FIELD(accGetEnhanceScroll),
                  KELVARIS_FIELD(accUseEnhanceScroll), KELVARIS_FIELD(accGetPvpTicket), KELVARIS_FIELD(accUsePvpTicket),
                  KELVARIS_FIELD(accGetPvpPoint), KELVARIS_FIELD(accUsePvpPoint), KELVARIS_FIELD(lastSaveTime),
                  KELVARIS_FIELD(forceChanged), KELVARIS_FIELD(reqJoinOrderId), KELVARIS_FIELD(reqJoinClanId),
                  KELVARIS_FIELD(reqClanName), KELVARIS_FIELD(adFree), KELVARIS_FIELD(relicsSlotCount),
                  KELVARIS_FIELD(reStoneErrRw))
};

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

class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "kelvaris-bench-prefs-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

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
