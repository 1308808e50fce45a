/*
 * Loads the lobby through a GameFixture, lays a seed over the new player's records and gathers
 * what the screens do into logs. Construction has a fixed order: the game loads, the echoing text
 * rows become current, the blocker wakes, the seed is applied, and only then are the message
 * handlers added and the logs cleared, so loading leaves no entries. Floats and toasts are pushed
 * into this object by handlers, while sounds, preference writes, ads and purchases are read from
 * the objects that hold them.
 */
#include "testing/LobbyFixture.h"

#include <map>
#include <string_view>
#include <utility>

#include "data/player/MNData.h"
#include "data/player/UserItemData.h"
#include "data/player/UserPetData.h"
#include "data/player/UserRelicsData.h"
#include "engine/audio/AudioSink.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "flow/CvsLoading.h"
#include "framework/IndexGuard.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNRes.h"
#include "framework/TextRowSource.h"
#include "screens/CvsInven.h"
#include "screens/LobbyScreens.h"
#include "sdk/IAPManager.h"
#include "sdk/MNAppEvent.h"
#include "ui_kit/ToastPop.h"

namespace kelvaris::testing {

// Every key and id reads as itself, so a test asserts the text a refusal names.
class LobbyFixture::EchoRows : public TextRowSource {
 public:
  // The view returned points into the map's own string, not at the caller's name, so it stays
  // valid after that buffer is gone. Entries are added on first request, which is why the maps are
  // mutable behind a const call.
  std::optional<std::string_view> GetLanguageText(std::string_view name) const override {
    auto it = byName_.find(name);
    if (it == byName_.end()) it = byName_.emplace(std::string(name), std::string(name)).first;
    return it->second;
  }
  std::optional<std::string_view> GetLanguageText(int id) const override {
    auto it = byId_.find(id);
    if (it == byId_.end()) it = byId_.emplace(id, std::to_string(id)).first;
    return it->second;
  }

 private:
  // Node maps: a text handed out stays where it is.
  mutable std::map<std::string, std::string, std::less<>> byName_;
  mutable std::map<int, std::string> byId_;
};

namespace {

// The patch notes flag is inverted on the way: patchNotes false becomes patchNotesSeen true.
GameFixture::Options LobbyOptions(const LobbyFixture::Options& options) {
  return {.spec = GameFixture::Spec::Sample,
          .player = GameFixture::Player::New,
          .seed = options.seed,
          .now = options.now,
          .languageManager = true,
          .popups = true,
          .scenes = GameFixture::Scenes::Lobby,
          .makeData = options.makeData,
          .loginBoard = options.loginBoard,
          .patchNotesSeen = !options.patchNotes};
}

}  // namespace

LobbyFixture::LobbyFixture() : LobbyFixture(Options{}) {}

LobbyFixture::LobbyFixture(Options options)
    : game_([&] {
        // Runs inside game_'s initializer so that it comes before the lobby loads; the constructor
        // body would be too late.
        IndexGuard::ForgetLogged();
        return LobbyOptions(options);
      }()),
      rows_(std::make_unique<EchoRows>()) {
  TextRowSource::SetCurrent(rows_.get());
  // The blocker sleeps until the stage controller wakes it; a screen test wakes it itself.
  if (!CvsLoading::ins) {
    for (const auto& root : game_.eng().roots()) {
      if (root->name() == "CvsLoading" && !root->IsDestroyPending()) root->SetActive(true);
    }
  }
  // Must follow the load, since it overwrites the records the load produced.
  Apply(options.player, data());
  ui_ = UiDriver(engine::SceneObject::Find(screens::kMenuCanvas));
  floatHandle_ = MNRes::onSimpleAleart.Add([this](const std::string& text) { floats_.push_back(text); });
  toastHandle_ = ToastPop::onShowPop.Add(
      [this](const std::string& text, Duration duration) { toasts_.push_back({text, duration}); });
  ClearLogs();
}

// The handlers capture this and the text source is owned here, so all three are detached before
// any member goes. game_ is declared first and so is destroyed last, after the rows and logs.
LobbyFixture::~LobbyFixture() {
  MNRes::onSimpleAleart.Remove(floatHandle_);
  ToastPop::onShowPop.Remove(toastHandle_);
  TextRowSource::ClearCurrent(rows_.get());
}

// Currencies, levels, heroes and wings are overwritten whatever the seed holds, so an empty hero
// list leaves none. Items, pets and relics replace the player's only when listed, and eqPets
// counts only together with pets.
void LobbyFixture::Apply(const PlayerSeed& seed, MNData& data) {
  SSUserData& user = data.userData;
  user.level = seed.level;
  user.gold = seed.gold;
  user.jewel = seed.jewel;
  user.petStone = seed.petStone;
  user.enhanceScroll = seed.enhanceScroll;
  user.rebirthStone = seed.rebirthStone;
  user.pvpTicket = seed.pvpTicket;
  user.rebirthLv = seed.rebirthLv;
  user.heroes = seed.heroes;
  user.eqHeroList = seed.eqHeroes;
  user.wings = seed.wings;
  user.wingEqIdx = seed.eqWing;
  data.battleData.wave = seed.wave;
  data.battleData.bestWave = seed.bestWave;
  if (!seed.items.empty()) {
    UserItemData items;
    std::vector<ItemData>* lists[] = {&items._itemType0, &items._itemType1, &items._itemType2, &items._itemType3,
                                      &items._itemType4};
    for (const ItemData& item : seed.items) {
      // An item whose type lies outside 0..4 is dropped without a message.
      if (item._itemType >= 0 && item._itemType < 5) lists[item._itemType]->push_back(item);
    }
    // The fresh record starts with its own storageMax, so the player's current limit is carried
    // into it before the import.
    items.storageMax = data.itemData.storageMax;
    data.itemData.Import(items);
  }
  // Set after the import and outside its condition, so the seed's preset holds with or without
  // items.
  data.itemData.eqSlotIdx = seed.preset;
  if (!seed.pets.empty()) {
    UserPetData pets;
    pets._myPet = seed.pets;
    pets._petEqList = seed.eqPets;
    data.petData.Import(pets);
  }
  if (!seed.relics.empty()) {
    UserRelicsData relics;
    for (const RelicsData& r : seed.relics) relics._myRelics.push_back(std::make_shared<RelicsData>(r));
    data.relicsData.Import(relics);
  }
}

CvsInven* LobbyFixture::menu() const { return CvsInven::ins.get(); }

void LobbyFixture::Seconds(float seconds) {
  // Rounds to the nearest frame: were kFrame 0.02, 0.3 s would give 15.5, cut to 15. Without the
  // half, a quotient falling just under 15 would lose a frame.
  const int frames = static_cast<int>(seconds / GameFixture::kFrame + 0.5f);
  game_.Frames(frames);
}

std::vector<std::string> LobbyFixture::sounds() const {
  std::vector<std::string> out;
  const auto& events = engine::audio::AudioSink::Current().events();
  for (size_t i = soundStart_; i < events.size(); ++i) {
    if (events[i].kind != engine::audio::AudioEvent::Kind::Stop) out.push_back(events[i].clip);
  }
  return out;
}

const std::vector<engine::StoreWrite>& LobbyFixture::prefWrites() const { return game_.plain()->writes(); }

int32_t LobbyFixture::PrefInt(const std::string& key, int32_t fallback) const {
  return LocalPrefsEx::getInt(key, fallback);
}

MNAppEvent* LobbyFixture::appEvents() const { return MNAppEvent::ins.get(); }

const std::vector<std::string>& LobbyFixture::adRequests() const {
  return Zandrel::AdManager::Instance().rewardedRequests;
}

std::vector<std::string> LobbyFixture::pendingPurchases() const {
  std::vector<std::string> out;
  for (const auto& request : Zandrel::IAPManager::Instance().purchaseRequests) out.push_back(request.pid);
  return out;
}

void LobbyFixture::ClearLogs() {
  floats_.clear();
  toasts_.clear();
  // The sink keeps its events; the mark only moves past them. After 12 events, sounds() starts
  // reading at index 12.
  soundStart_ = engine::audio::AudioSink::Current().events().size();
  game_.plain()->ClearWrites();
  Zandrel::AdManager::Instance().rewardedRequests.clear();
}

void LobbyFixture::ScriptAd(Zandrel::RewardedAdResult result, float delay) {
  Zandrel::AdManager::Instance().ScriptRewardedAd(result, delay);
}

void LobbyFixture::NoAdAnswer() { Zandrel::AdManager::Instance().ClearRewardedScript(); }

bool LobbyFixture::AnswerAd(Zandrel::RewardedAdResult result) {
  return Zandrel::AdManager::Instance().AnswerRewardedAd(result);
}

bool LobbyFixture::CompletePurchase(bool ok) {
  auto& held = Zandrel::IAPManager::Instance().purchaseRequests;
  if (held.empty()) return false;
  // The request is moved out and erased before anything is called, so a callback that asks for
  // another purchase can change the list without touching this one.
  Zandrel::IAPManager::PurchaseRequest request = std::move(held.front());
  held.erase(held.begin());
  // A success for product "a" carries "receipt-a"; a failure carries an empty receipt.
  data().OnCompletePurchase(ok, request.pid, ok ? "receipt-" + request.pid : std::string(), false);
  if (request.cb) request.cb(ok, request.pid);
  return true;
}

bool LobbyFixture::BlockerShown() const {
  CvsLoading* blocker = CvsLoading::ins.get();
  engine::SceneObject* root = blocker ? blocker->_goRoot.get() : nullptr;
  return root && root->activeSelf();
}

}  // namespace kelvaris::testing
