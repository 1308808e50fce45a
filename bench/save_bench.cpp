// Saving a mid-game player (250 items, every skill, relic and pet listed): the seven local saves of a
// frame that touches everything, and the full save with its request text. Both have to stay small
// next to a 16.7 ms frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreSystem.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/net/HttpClient.h"
#include "online/NetworkManager.h"

namespace {

engine::Settings QuietSettings() {
  static const bool quiet = (engine::Debug::SetSink([](engine::LogLevel, const std::string&) {}), true);
  (void)quiet;
  return engine::Settings{};
}

engine::Settings DeviceSettings(const std::string& dir) {
  engine::Settings s = QuietSettings();
  if (!dir.empty()) s.Set("app.data_dir", dir);
  return s;
}

class TempDir {
 public:
  TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "kelvaris-bench-save-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data()) ? pattern : std::string();
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

struct Player {
  std::shared_ptr<engine::MemoryPlainStore> plain = std::make_shared<engine::MemoryPlainStore>();
  std::shared_ptr<engine::MemorySecureStore> secure = std::make_shared<engine::MemorySecureStore>();
  engine::Engine eng;
  NetworkManager* nm = nullptr;
  MNData* data = nullptr;

  // With a data directory the device stores are the real ones (enciphered, on disk); without, in memory.
  explicit Player(const std::string& dataDir = {}) : eng(DeviceSettings(dataDir)) {
    if (dataDir.empty()) eng.System<engine::StoreSystem>().Use(plain, secure);
    engine::SceneObject* root = engine::SceneObject::Create("DontDestroyObject");
    nm = root->AddComponent<NetworkManager>();
    nm->uid = 1234;
    data = root->AddComponent<MNData>();

    UserItemData items;
    std::vector<ItemData>* lists[] = {&items._itemType0, &items._itemType1, &items._itemType2, &items._itemType3,
                                      &items._itemType4};
    for (int i = 0; i < 250; ++i) {
      ItemData item;
      item._itemType = i % 5;
      item._itemIdx = i % 20;
      item._itemLevel = 40 + i % 60;
      item._itemGrade = i % 5;
      item._enhanceGrade = i % 9;
      item._eqList = {i < 5 ? 1 : 0, 0, 0};
      item._damage = 1000 + i;
      item._criticalPer = 0.5f;
      lists[i % 5]->push_back(item);
    }
    items.storageMax = 300;
    data->itemData.Import(items);

    UserSkillData skills;
    for (int i = 0; i < 17; ++i) {
      auto s = std::make_shared<SkillData>();
      s->_idx = i;
      s->_lv = 1 + i % 7;
      skills._skillList.push_back(s);
      if (i < 4) skills._eqSlotList.push_back(s);
    }
    data->skillData.Import(skills);

    UserRelicsData relics;
    for (int i = 1; i <= 24; ++i) {
      auto r = std::make_shared<RelicsData>();
      r->_idx = i;
      r->_lv = i % 6;
      relics._myRelics.push_back(r);
      if (i <= 4) relics._slot1.push_back(r);
    }
    data->relicsData.Import(relics);

    UserPetData pets;
    for (int i = 1; i <= 15; ++i) pets._myPet.push_back(PetData{i, 0, i % 4});
    pets._petEqList = {1, 2, 3};
    data->petData.Import(pets);

    data->userData.level = 180;
    data->userData.gold = 987654321;
    data->userData.heroes = {0, 1, 2, 3};
    data->userData.wings = {0, 1, 2, 3, 4, 5, 6, 7};
    data->battleData.wave = 4200;
    data->purchases = std::make_shared<std::vector<PurchaseData>>(
        std::vector<PurchaseData>(6, PurchaseData("kelvaris_gem_1_100", "2025-01-01 10:00:00", "receipt")));
  }
};

void BM_SevenLocalSaves(benchmark::State& state) {
  Player p;
  for (auto _ : state) {
    p.data->SaveUserDataLocal();
    p.data->SaveUserSkillDataLocal();
    p.data->SaveUserItemDataLocal();
    p.data->SaveBattleDataLocal();
    p.data->SaveUserRelicsDataLocal();
    p.data->SaveUserPetDataLocal();
    p.data->SaveUserTimeDataLocal();
    p.secure->ClearWrites();
  }
  state.SetItemsProcessed(state.iterations() * 7);
}
BENCHMARK(BM_SevenLocalSaves)->Unit(benchmark::kMicrosecond);

// One record's local save, the 250-item record: serialise, encode and (Arg 1) encipher into the device
// store. The frame-end commit is not part of it.
void BM_ItemRecordLocalSave(benchmark::State& state) {
  TempDir dir;
  Player p(state.range(0) != 0 ? dir.path() : std::string());
  for (auto _ : state) {
    p.data->SaveUserItemDataLocal();
    p.secure->ClearWrites();
  }
  p.eng.System<engine::StoreSystem>().Save();
}
BENCHMARK(BM_ItemRecordLocalSave)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The full save of everything as a pause runs it: the seven stamped exports and device stores, the
// eight parts, the request text, its hand-over to a scripted transport, and the frame that delivers
// the answer.
void BM_FullSave(benchmark::State& state) {
  Player p;
  engine::net::FakeHttpBackend& fake = p.eng.System<engine::net::HttpClient>().UseFakeBackend();
  fake.SetFallback(engine::net::FakeReply::Json(R"({"code":200,"msg":"ok","data":null})"));
  MNData::IsDataLoaded = true;
  int64_t saved = 0;
  for (auto _ : state) {
    p.data->SaveData(DataType::All, [&](bool ok) { saved += ok ? 1 : 0; });
    p.eng.Step(1.0f / 60.0f);
    fake.ClearRequests();
    p.secure->ClearWrites();
  }
  MNData::IsDataLoaded = false;
  if (saved != state.iterations()) state.SkipWithError("a save was not accepted");
  state.counters["body_bytes"] = static_cast<double>(p.nm->saveReqeustJson.size());
}
BENCHMARK(BM_FullSave)->Unit(benchmark::kMicrosecond);

}  // namespace
