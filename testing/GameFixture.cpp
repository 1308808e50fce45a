/*
 * Stands the game up in a fixed order: stores, clocks and log first, then the server, whose
 * addresses go into the settings, then the engine, the spec tables, the player and last the
 * scenes. Later steps rely on earlier ones, since signing in and loading a scene both step the
 * engine. The waiting helpers step that same engine on the calling thread but measure their limit
 * in wall time, because the development server answers from threads of its own. Teardown takes the
 * engine down first, then resets the static state it used.
 */
#include "testing/GameFixture.h"

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include "data/player/MNData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/net/FakeHttpBackend.h"
#include "engine/net/HttpClient.h"
#include "engine/net/Reachability.h"
#include "engine/random/Random.h"
#include "engine/store/MemoryStore.h"
#include "engine/store/StoreSystem.h"
#include "engine/time/Clock.h"
#include "flow/DontDestroyObject.h"
#include "flow/GameScenes.h"
#include "flow/MNTimer.h"
#include "framework/LanguageManager.h"
#include "framework/NumberUtil.h"
#include "framework/Preference.h"
#include "online/AuthLoginRecords.h"
#include "online/LobbyRecords.h"
#include "online/NetworkManager.h"
#include "sdk/AdManager.h"
#include "testing/SampleContent.h"
#include "tools/devserver/DevServer.h"
#include "ui_kit/LoadingPop.h"
#include "ui_kit/StockPopups.h"
#include "ui_kit/UEPopup.h"

namespace kelvaris::testing {

GameFixture::GameFixture() : GameFixture(Options{}) {}

GameFixture::GameFixture(Options options)
    : plain_(std::make_shared<engine::MemoryPlainStore>()),
      secure_(std::make_shared<engine::MemorySecureStore>()),
      clocks_(std::make_unique<engine::ScopedClocks>(engine::DateTime::FromUnixSeconds(options.now))) {
  if (options.captureLog) {
    log_ = std::make_unique<engine::LogCapture>();
  } else {
    // The old sink is kept so the destructor can put it back; silenced_ records that there is one
    // to restore.
    previousSink_ = engine::Debug::SetSink([](engine::LogLevel, const std::string&) {});
    silenced_ = true;
  }
  if (options.seed) random_ = std::make_unique<engine::ScopedDefaultRandom>(*options.seed);

  engine::Settings settings;
  settings.Set("store.backend", "memory");
  // The chat's app id, as a configured build has one (the chat itself has no broker here).
  settings.Set("sdk.ChatUI.chatAppSettings", "test-chat");
  if (options.backend == Backend::DevServer) {
    devserver::DevServer::Options o;
    o.settings.contentDir = std::string(KELVARIS_SOURCE_DIR) + "/content";
    // Made before the engine because the settings below need its addresses, and the engine takes
    // the settings over by move.
    server_ = std::make_unique<devserver::DevServer>(std::move(o));
    server_->SetNow(options.now);
    settings.Set("net.total_timeout_s", 2.0);
    settings.Set("net.server_url", server_->BaseUrl());
    settings.Set("net.spec_url", server_->SpecUrlPattern());
    settings.Set("net.language_url", server_->LanguageUrlPattern());
    settings.Set("net.legacy_server_url", server_->LegacyUrl());
    settings.Set("sdk.ZndEvent.host", server_->AnalyticsHost());
    settings.Set("sdk.FamilyPolicyInfo._productUrl", server_->FamilyPolicyUrl());
  } else {
    settings.Set("net.server_url", kBaseUrl);
    settings.Set("sdk.ZndEvent.host", kAnalyticsHost);
  }
  settings.Set("sdk.AppEventManager.ZANDREL_AOS_KEY", kAppKey);
  if (options.scenes != Scenes::None) {
    // The scenes' art, clips and skeletons from the repository's content.
    const std::string content = std::string(KELVARIS_SOURCE_DIR) + "/content";
    settings.Set("content.dir", content);
    settings.Set("render.asset_list", content + "/art.list");
    settings.Set("audio.clip_list", content + "/sounds.list");
  }
  // Runs after the fixture's own values, so a test can replace them as well as add to them.
  if (options.settings) options.settings(settings);

  engine_ = std::make_unique<engine::Engine>(std::move(settings));
  engine_->System<engine::StoreSystem>().Use(plain_, secure_);
  if (options.backend == Backend::Fake) {
    fake_ = &engine_->System<engine::net::HttpClient>().UseFakeBackend();
    fake_->SetFallback(engine::net::FakeReply::Json(kOkAnswer));
  }
  if (options.popups) {
    // Cleared before registering, so popups left by an earlier fixture in the same process do not
    // count here.
    ResetPopups();
    RegisterStockPopups();
  }
  if (options.spec == Spec::Empty) {
    MakeSpec();
  } else if (options.spec == Spec::Sample) {
    InstallSpec(SampleSpec());
  }
  BuildPlayer(options);
  // The lobby brings no spec store of its own: the tables stay through its load, as the persistent root's do.
  if (spec_ && options.scenes == Scenes::Lobby) engine::SceneObject::DontDestroyOnLoad(spec_->gameObject());
  // Switched off only after BuildPlayer, so a guest sign-in to the development server has already
  // run, yet before the scenes load.
  if (options.offline) engine_->System<engine::net::Reachability>().SetReachable(false);
  if (options.scenes == Scenes::Lobby && options.patchNotesSeen) {
    Preference::SavePreference(Pref::PATCH_NOTE, NumberUtil::GetVersionAsNumber());
  }
  LoadScenes(options.scenes, options.holdAds, options.loginBoard);
}

GameFixture::~GameFixture() {
  // Reset by hand because members are destroyed only after this body: the teardown still logs to
  // the silent sink, and the flag is cleared once the engine is gone.
  engine_.reset();
  MNData::IsDataLoaded = false;
  if (silenced_) engine::Debug::SetSink(std::move(previousSink_));
}

void GameFixture::BuildPlayer(const Options& options) {
  // Leaves root_ null, which later tells LoadScenes to adopt the root that the scene brings.
  if (options.player == Player::None) return;
  root_ = engine::SceneObject::Create("DontDestroyObject");
  engine::SceneObject::DontDestroyOnLoad(root_);
  if (options.scenes != Scenes::None) root_->AddComponent<DontDestroyObject>();
  if (options.languageManager) root_->AddComponent<LanguageManager>();
  // For Player::Local nm_ stays null, so SignIn returns false there.
  if (options.player != Player::Local) nm_ = root_->AddComponent<NetworkManager>();
  data_ = options.makeData ? options.makeData(*root_) : root_->AddComponent<MNData>();
  if (options.player == Player::Local || options.player == Player::SignedOut) return;

  if (server_) {
    // A real login request: it steps the engine until the answer comes, so the constructor may
    // block for up to Pump's time limit.
    SignIn();
  } else {
    nm_->uid = options.uid;
    nm_->token = "token";
  }
  if (options.player == Player::New) {
    data_->CreateAllData(LobbyInfo{});
    // Set after the records are filled; the flag is static and outlives data_, hence the reset in
    // the destructor.
    MNData::IsDataLoaded = true;
  } else if (options.player == Player::MidGame) {
    FillMidGame(*data_);
    MNData::IsDataLoaded = true;
  }
}

void GameFixture::LoadScenes(Scenes scenes, bool holdAds, bool loginBoard) {
  if (scenes == Scenes::None) return;
  // Must come before the load, as the frame below may already run the intro's start routine.
  if (holdAds) Zandrel::AdManager::Instance().holdInit = true;
  kelvaris::scenes::Register();
  engine::SceneManager::LoadScene(scenes == Scenes::Intro ? kelvaris::scenes::kIntro : kelvaris::scenes::kLobby);
  Frames(1);
  // Done after the frame that loads the scene, when its MNTimer can exist; the check covers scenes
  // without one.
  if (!loginBoard && MNTimer::ins) MNTimer::ins->_popupDayReward = nullptr;
  // With a player built by the fixture, root_, nm_ and data_ already point at the managers in use.
  // Otherwise they are taken from the instances the scene registered.
  if (root_) return;
  if (auto registered = DontDestroyObject::Instance()) root_ = registered->gameObject();
  nm_ = NetworkManager::Instance().get();
  data_ = MNData::ins.get();
}

engine::Random& GameFixture::random() { return random_->random(); }

bool GameFixture::serverRunning() const { return server_ && server_->running(); }

std::string GameFixture::ApiUrl(std::string_view endpoint) const {
  // kBaseUrl ends in a slash, so the endpoint is given without a leading one.
  return (server_ ? server_->BaseUrl() : std::string(kBaseUrl)) + std::string(endpoint);
}

void GameFixture::Frames(int n, float dt) {
  for (int i = 0; i < n; ++i) engine_->Step(dt);
}

// done is asked again after the loop, so it must stay true once it has become true. That last call
// also catches a condition met by the final step. Each round sleeps at least 1 ms, so the 10 s
// allow at most about 10,000 frames, or 500 s of game time at 0.05.
bool GameFixture::Pump(const std::function<bool()>& done, float dt) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!done() && std::chrono::steady_clock::now() < end) {
    engine_->Step(dt);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return done();
}

bool GameFixture::Settle(int frames, float dt) {
  const auto& http = engine_->System<engine::net::HttpClient>();
  // Only the store's latest save is counted: 0 once answered, above the limit once given up.
  auto idle = [&] {
    const MNData* store = MNData::ins.get();
    const bool retrying = store && store->saveRetryCount > 0 && store->saveRetryCount <= MNData::kSaveRetries;
    return http.inFlight() == 0 && !retrying;
  };
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  // Counts quiet frames in a row. With frames at 5, three quiet frames followed by one that sends
  // a request put the count back to 0. The idle state is read before the step too, so the frame
  // that hands over an answer does not count. With frames at 0 it returns true without looking at
  // the client.
  for (int quiet = 0; quiet < frames;) {
    if (std::chrono::steady_clock::now() >= end) return false;
    const bool waiting = !idle();
    engine_->Step(dt);
    if (waiting) std::this_thread::sleep_for(std::chrono::milliseconds(1));  // for the server's threads
    // A frame that starts with nothing in flight runs on this thread alone: what it sends shows at once.
    quiet = !waiting && idle() ? quiet + 1 : 0;
  }
  return true;
}

bool GameFixture::SignIn(const std::string& authId) {
  if (!nm_) return false;
  bool answered = false;
  bool ok = false;
  nm_->AuthLogin(authId, "guest", [&](NetworkState state, std::optional<AuthLoginInfo>) {
    answered = true;
    ok = state == NetworkState::NORMAL;
  });
  // The order matters: ok and uid are read only once the answer has arrived. A NORMAL state
  // without a positive uid still counts as a failure.
  return Pump([&] { return answered; }) && ok && nm_->uid > 0;
}

SpecDataManager& GameFixture::MakeSpec() {
  // An existing manager is reused, so a test can install another document and pointers to the
  // manager stay valid.
  if (!spec_) spec_ = engine::SceneObject::Create("SpecDataManager")->AddComponent<SpecDataManager>();
  return *spec_;
}

SpecDataManager& GameFixture::InstallSpec(ServerSpecData doc) {
  MakeSpec().SetServerSpecData(std::move(doc));
  return *spec_;
}

void GameFixture::ResetPopups() {
  UEPopup::popupCount = 0;
  UEPopup::popupUniqueIndex = 0;
  UEPopup::popupStack.clear();
  // Only the pointer is dropped; the popup object itself is not destroyed here.
  LoadingPop::instance = nullptr;
}

void GameFixture::FillMidGame(MNData& data) {
  UserItemData items;
  std::vector<ItemData>* lists[] = {&items._itemType0, &items._itemType1, &items._itemType2, &items._itemType3,
                                    &items._itemType4};
  // Gives 50 items to each of the five lists. Type and grade are both i % 5, so they always match,
  // and each type has only four indexes: type 0 gets 0, 5, 10 and 15. Item 247 has type 2, index
  // 7, level 47 and damage 1247.
  for (int i = 0; i < 250; ++i) {
    ItemData item;
    item._itemType = i % 5;
    item._itemIdx = i % 20;
    item._itemLevel = 40 + i % 60;
    item._itemGrade = i % 5;
    item._enhanceGrade = i % 9;
    // Only the first five items are marked, which is one of each type.
    item._eqList = {i < 5 ? 1 : 0, 0, 0};
    item._damage = 1000 + i;
    item._criticalPer = 0.5f;
    lists[i % 5]->push_back(item);
  }
  // Leaves 50 places free above the 250 items.
  items.storageMax = 300;
  data.itemData.Import(items);

  UserSkillData skills;
  for (int i = 0; i < 17; ++i) {
    auto s = std::make_shared<SkillData>();
    s->_idx = i;
    s->_lv = 1 + i % 7;
    skills._skillList.push_back(s);
    // The slot list shares the SkillData object with the skill list, so a change through one shows
    // in the other until Import.
    if (i < 4) skills._eqSlotList.push_back(s);
  }
  data.skillData.Import(skills);

  UserRelicsData relics;
  for (int i = 1; i <= 24; ++i) {
    auto r = std::make_shared<RelicsData>();
    r->_idx = i;
    // Levels run from 0 to 5, so relics 6, 12, 18 and 24 are at level 0.
    r->_lv = i % 6;
    relics._myRelics.push_back(r);
    if (i <= 4) relics._slot1.push_back(r);
  }
  data.relicsData.Import(relics);

  UserPetData pets;
  for (int i = 1; i <= 15; ++i) pets._myPet.push_back(PetData{i, 0, i % 4});
  // Holds pet numbers rather than shared records, unlike the skill and relic slots; each must
  // match a pet added above.
  pets._petEqList = {1, 2, 3};
  data.petData.Import(pets);

  data.userData.level = 180;
  data.userData.gold = 987654321;
  data.userData.heroes = {0, 1, 2, 3};
  data.userData.wings = {0, 1, 2, 3, 4, 5, 6, 7};
  data.battleData.wave = 4200;
  // Six equal entries, so code that reads the purchases meets duplicates.
  data.purchases = std::make_shared<std::vector<PurchaseData>>(
      std::vector<PurchaseData>(6, PurchaseData("kelvaris_gem_1_100", "2025-01-01 10:00:00", "receipt")));
}

}  // namespace kelvaris::testing
