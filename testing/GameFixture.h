#pragma once
// The game stood up for a test or a benchmark in one line: engine, in-memory stores, manual clocks at
// 2025-01-01 00:00 UTC, log capture, an HTTP backend (scripted fake or the development server), the
// persistent root with the server client and the player's records, and the spec tables. The studio
// analytics reports go to kAnalyticsHost on the fake backend, to the development server's service on it,
// with kAppKey as the app key.
//
//   using Player = GameFixture::Player;  // and Spec, Backend (GameTest has them already)
//   GameFixture game;                                             // engine, stores, clocks, log, fake HTTP
//   GameFixture game({.player = Player::Local});                  // + an empty MNData, no server client
//   GameFixture game({.player = Player::SignedIn});               // + a signed-in player, records unloaded
//   GameFixture game({.spec = Spec::Sample, .player = Player::New});       // a new player in the lobby
//   GameFixture game({.player = Player::MidGame, .offline = true});        // a mid-game player, no network
//   GameFixture game({.backend = Backend::DevServer, .player = Player::SignedIn});  // real guest sign-in
//   GameFixture game({.player = Player::New, .scenes = Scenes::Lobby});  // the game's scenes, in the lobby
//
// Options are designated initialisers, in declaration order. The fake backend answers every request a
// case did not script with kOkAnswer; game.fake().Queue(...) scripts one. Everything the fixture makes
// lives until it goes: stores, clocks, log and server outlive the engine's teardown, and
// MNData::IsDataLoaded is cleared at the end. Nothing here uses GoogleTest, so benchmarks build on it
// too; GameTest.h wraps it for test cases.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Debug.h"
#include "engine/store/MemoryStore.h"

class MNData;
class NetworkManager;
class SpecDataManager;
struct ServerSpecData;

namespace engine {
class Engine;
class Settings;
class LogCapture;
class ScopedClocks;
class Random;
class ScopedDefaultRandom;
class SceneObject;
namespace net {
class FakeHttpBackend;
}
}  // namespace engine

namespace kelvaris::devserver {
class DevServer;
}

namespace kelvaris::testing {

class GameFixture {
 public:
  static constexpr float kFrame = 0.05f;
  static constexpr int64_t kNow = 1735689600;  // 2025-01-01 00:00:00 UTC
  // The game server's address on the fake backend.
  static constexpr const char* kBaseUrl = "https://game.example/kelvaris_ss/";
  static constexpr const char* kOkAnswer = R"({"code":200,"msg":"ok","data":null})";
  // The studio analytics host on the fake backend (the development server's own on it), and the app key.
  static constexpr const char* kAnalyticsHost = "https://analytics.example";
  static constexpr const char* kAppKey = "7d3f0a5c9e1b4d6f8a2c0e4b6d8f1a3c";

  enum class Backend {
    Fake,       // scripted transport; every request not scripted answers kOkAnswer
    DevServer,  // the development server on a loopback port, content from content/
  };
  enum class Spec {
    None,    // no spec manager
    Empty,   // a spec manager with nothing installed
    Sample,  // the sample spec document of content/
  };
  enum class Player {
    None,       // no persistent root
    Local,      // the persistent root with an empty MNData only: no server client (record tests)
    SignedOut,  // the persistent root with the server client and an empty MNData
    SignedIn,   // + uid and token (fake) or a guest sign-in (development server); records not loaded
    New,        // + the records of a new player, loaded
    MidGame,    // + a mid-game player's records (250 items, every skill, relic and pet), loaded
  };
  // The game's scenes (flow/GameScenes.h): registered, "Intro" at build index 0, and the one named here
  // loaded in one frame of kFrame, with the repository's content (art, clips, skeletons). The player's root, when there
  // is one, is the registered persistent root, so the intro's own copy steps aside and the fixture's managers serve;
  // without a player the intro brings its root with new managers (root(), nm() and data() then name those). The
  // fixture's spec store stays through the lobby's load.
  enum class Scenes {
    None,   // nothing registered
    Intro,  // the intro scene loaded
    Lobby,  // the lobby scene loaded (the intro registered, not built)
  };

  struct Options {
    Backend backend = Backend::Fake;
    Spec spec = Spec::None;
    Player player = Player::None;
    bool offline = false;                // reachability off
    int32_t uid = 4321;                  // the signed-in uid on the fake backend
    std::optional<uint64_t> seed = {};   // seeds the default random
    int64_t now = kNow;                  // the manual clocks' start (and the development server's clock)
    bool languageManager = false;        // a LanguageManager on the persistent root
    bool popups = false;                 // the stock popups registered, the popup stack cleared
    Scenes scenes = Scenes::None;        // the game's scenes registered and one of them loaded
    // The ad service holds its start-up: the intro's start routine waits at its first step and sends
    // nothing (tests of the intro scene that are not about start-up).
    bool holdAds = false;
    bool captureLog = true;              // false: the log goes nowhere (benchmarks)
    // Builds the player's record component on the root (a test's own MNData subclass); default MNData.
    std::function<MNData*(engine::SceneObject&)> makeData = {};
    // Extra engine settings on top of the fixture's own.
    std::function<void(engine::Settings&)> settings = {};
    // The lobby's time keeper opens the login board at its start (the board covers the screens below it and
    // grants the day's jewels); off, the loaded lobby's time keeper has no board to open.
    bool loginBoard = false;
    // With the lobby: this version's patch notes were closed for good (PATCH_NOTE set before the load), so
    // they do not lie over the lobby; false opens them as at a first start.
    bool patchNotesSeen = true;
  };

  GameFixture();
  explicit GameFixture(Options options);
  ~GameFixture();
  GameFixture(const GameFixture&) = delete;
  GameFixture& operator=(const GameFixture&) = delete;

  engine::Engine& eng() { return *engine_; }
  const std::shared_ptr<engine::MemoryPlainStore>& plain() const { return plain_; }
  const std::shared_ptr<engine::MemorySecureStore>& secure() const { return secure_; }
  engine::ScopedClocks& clocks() { return *clocks_; }
  engine::LogCapture& log() { return *log_; }              // only with captureLog
  engine::Random& random();                                // only with a seed
  engine::net::FakeHttpBackend& fake() { return *fake_; }  // only on the fake backend
  devserver::DevServer& server() { return *server_; }      // only on the development server
  bool hasServer() const { return server_ != nullptr; }
  bool serverRunning() const;
  engine::SceneObject* root() const { return root_; }
  NetworkManager* nm() const { return nm_; }
  MNData* data() const { return data_; }
  SpecDataManager* spec() const { return spec_; }

  // The game server's address of an endpoint ("users/data/save").
  std::string ApiUrl(std::string_view endpoint) const;

  // Steps n frames of dt.
  void Frames(int n, float dt = kFrame);
  // Steps frames (sleeping a millisecond between, for a server on other threads) until done() or 10 s of
  // wall time; false on time out.
  bool Pump(const std::function<bool()>& done, float dt = kFrame);
  // Pumps until the client has nothing outstanding: no request in flight (sent and its answer not yet
  // handed over) and no save retry waiting, then steps `frames` frames more in which it sends nothing.
  // What the server has logged says nothing here: a request is logged once read, and marked answered
  // before its answer is written. False after 10 s of wall time.
  bool Settle(int frames = 5, float dt = kFrame);
  // A guest sign-in through the server client, pumped to its answer; false when it failed.
  bool SignIn(const std::string& authId = "device-1");
  // Installs a spec document, making the spec manager when there is none.
  SpecDataManager& InstallSpec(ServerSpecData doc);

  // The popup stack and loading popup emptied (static state a test leaves behind).
  static void ResetPopups();
  // A mid-game player's records into data (what Player::MidGame loads).
  static void FillMidGame(MNData& data);

 private:
  void BuildPlayer(const Options& options);
  void LoadScenes(Scenes scenes, bool holdAds, bool loginBoard);
  SpecDataManager& MakeSpec();

  // Declared before the engine, so they outlive its teardown.
  std::shared_ptr<engine::MemoryPlainStore> plain_;
  std::shared_ptr<engine::MemorySecureStore> secure_;
  std::unique_ptr<engine::ScopedClocks> clocks_;
  std::unique_ptr<engine::LogCapture> log_;
  std::unique_ptr<engine::ScopedDefaultRandom> random_;
  std::unique_ptr<devserver::DevServer> server_;
  std::unique_ptr<engine::Engine> engine_;
  engine::net::FakeHttpBackend* fake_ = nullptr;
  engine::SceneObject* root_ = nullptr;
  NetworkManager* nm_ = nullptr;
  MNData* data_ = nullptr;
  SpecDataManager* spec_ = nullptr;
  engine::LogSink previousSink_;
  bool silenced_ = false;
};

}  // namespace kelvaris::testing
