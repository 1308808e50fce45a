#pragma once
// The lobby as a screen test needs it: a signed-in player with loaded records in the loaded "Lobby" scene
// (menu canvas, blocker, reward popups, HUD), the sample spec, text rows that answer every key and id with
// itself (so a refusal reads "local_45" or "800191"), the manual clocks, a seeded engine::Random, and
// logs of what the screens asked of the world: floating messages, toasts, sounds, plain preferences,
// analytics, store purchases and rewarded ads.
//
//   LobbyFixture lobby({.player = {.gold = 5000, .heroes = {0, 3}}});
//   lobby.ui().Click("goRoot/btnEq");                          // a tap on the menu canvas, by hit test
//   EXPECT_EQ(lobby.floats(), std::vector<std::string>{"local_45"});
//   lobby.ScriptAd(Zandrel::RewardedAdResult::Received, 1.0f);  // each request answers a second later
//   lobby.CompletePurchase(true);                              // the oldest held purchase succeeds
//
// Nothing here uses GoogleTest; LobbyTest.h wraps it for test cases.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/ItemData.h"
#include "data/player/PetData.h"
#include "data/player/RelicsData.h"
#include "engine/core/Event.h"
#include "sdk/AdManager.h"
#include "testing/GameFixture.h"
#include "testing/engine/UiDriver.h"
#include "ui_kit/Duration.h"

class CvsInven;
class MNAppEvent;

namespace engine::audio {
struct AudioEvent;
}

namespace kelvaris::testing {

// The player's records on top of a new player's. Currencies and levels always apply; a collection
// replaces the new player's only when the seed lists some.
struct PlayerSeed {
  int32_t level = 1;
  int64_t gold = 0;
  int64_t jewel = 0;
  int64_t petStone = 0;
  int64_t enhanceScroll = 0;
  int64_t rebirthStone = 0;
  int64_t pvpTicket = 0;
  int32_t rebirthLv = 0;
  int32_t wave = 1;
  int32_t bestWave = 1;
  std::vector<int32_t> heroes = {0};
  // The hero of each of the three presets.
  std::vector<int32_t> eqHeroes = {0, 0, 0};
  std::vector<int32_t> wings = {};
  int32_t eqWing = 0;
  std::vector<PetData> pets = {};
  std::vector<int32_t> eqPets = {};
  std::vector<RelicsData> relics = {};
  // Each item goes to the list of its _itemType.
  std::vector<ItemData> items = {};
  // The current equipment preset, 0..2.
  int32_t preset = 0;
};

class LobbyFixture {
 public:
  struct Options {
    PlayerSeed player = {};
    uint64_t seed = 7;
    int64_t now = GameFixture::kNow;
    // The player's record component (a test's own MNData subclass); default MNData.
    std::function<MNData*(engine::SceneObject&)> makeData = {};
    // The time keeper opens the login board (see GameFixture::Options).
    bool loginBoard = false;
    // The patch notes open over the lobby, as at a first start; off, this version's were closed for good.
    bool patchNotes = false;
  };
  struct Toast {
    std::string text;
    Duration duration;
  };

  LobbyFixture();
  explicit LobbyFixture(Options options);
  ~LobbyFixture();
  LobbyFixture(const LobbyFixture&) = delete;
  LobbyFixture& operator=(const LobbyFixture&) = delete;

  GameFixture& game() { return game_; }
  MNData& data() const { return *game_.data(); }
  engine::Random& random() { return game_.random(); }
  // The menu canvas; null if the lobby did not build it.
  CvsInven* menu() const;
  // Taps and reads below the menu canvas.
  UiDriver& ui() { return ui_; }

  // Steps n frames of the fixture's frame time; Seconds steps frames until that much game time passed.
  void Frames(int n) { game_.Frames(n); }
  void Seconds(float seconds);

  // ---- Logs, oldest first
  const std::vector<std::string>& floats() const { return floats_; }
  const std::vector<Toast>& toasts() const { return toasts_; }
  // The clip of every one-shot and play since the lobby loaded.
  std::vector<std::string> sounds() const;
  // Every write to the plain preferences since the lobby loaded.
  const std::vector<engine::StoreWrite>& prefWrites() const;
  // The plain preference int (default when unset).
  int32_t PrefInt(const std::string& key, int32_t fallback = 0) const;
  MNAppEvent* appEvents() const;
  // The placements of the rewarded-ad requests.
  const std::vector<std::string>& adRequests() const;
  // The product ids of the purchases asked for and not yet completed.
  std::vector<std::string> pendingPurchases() const;
  // Clears every log above.
  void ClearLogs();

  // ---- Outside answers
  // Each coming rewarded request ends with result after delay seconds of game time.
  void ScriptAd(Zandrel::RewardedAdResult result, float delay = 0.0f);
  // Requests stay unanswered, as with no ad loaded (the default).
  void NoAdAnswer();
  // Answers the held rewarded request now; false when none is held.
  bool AnswerAd(Zandrel::RewardedAdResult result);
  // The store's answer to the oldest held purchase, in the store flow's order: MNData::OnCompletePurchase
  // (grant, blocker down, shop and hero refresh, full save), then the screen's callback with (ok, pid).
  // False when none is held.
  bool CompletePurchase(bool ok);

  // Whether the loading blocker is up.
  bool BlockerShown() const;

  static void Apply(const PlayerSeed& seed, MNData& data);

 private:
  class EchoRows;
  GameFixture game_;
  std::unique_ptr<EchoRows> rows_;
  UiDriver ui_;
  std::vector<std::string> floats_;
  std::vector<Toast> toasts_;
  size_t soundStart_ = 0;
  engine::Event<const std::string&>::Handle floatHandle_ = 0;
  engine::Event<const std::string&, Duration>::Handle toastHandle_ = 0;
};

}  // namespace kelvaris::testing
