/*
 * Plays the game unattended on a headless engine and reports how far it got. Run drives a session:
 * Start brings up the services and the engine, Step advances one frame and has Observe tap the
 * intro's buttons and read the game's state, and Stopped decides after each frame whether the road
 * has ended early. A road that lasts its full time goes through FinalSave before the engine quits.
 * Counts and stage numbers gather in summary_, while State holds the services, the game time and
 * the last readings Observe compares against. Start must succeed before the first Step, as it
 * creates the engine.
 */
#include "app/Play.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "battle/units/MNEntity.h"
#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/SceneObject.h"
#include "engine/net/HttpClient.h"
#include "engine/store/StoreSystem.h"
#include "engine/text/EnumNames.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "flow/GameScenes.h"
#include "flow/IntroUI.h"
#include "flow/MNGame.h"
#include "online/NetworkManager.h"
#include "tools/devserver/ChatBroker.h"
#include "tools/devserver/DevServer.h"
#include "ui_kit/MessagePop.h"
#include "ui_kit/StockPopups.h"
#include "ui_kit/UEPopup.h"

namespace kelvaris::app {

namespace {

using Clock = std::chrono::steady_clock;

// Relative to the server's base path: RequestCount takes it bare, while the request log is
// compared with kBasePath in front.
constexpr const char* kSaveEndpoint = "users/data/save";
// Taps on one button are this far apart at least (game seconds): a tap is answered by the frames after it.
constexpr double kTapInterval = 1.0;
// With the default step of 1/60 s, a look every 6 frames makes ten per game second.
constexpr int64_t kBoxCheckFrames = 6;
constexpr const char* kAnalyticsHostKey = "sdk.ZndEvent.host";
constexpr const char* kAppKeyKey = "sdk.AppEventManager.ZANDREL_AOS_KEY";

// 32 lowercase hexadecimal digits, as the studio's app keys are.
std::string DevelopmentAppKey() {
  std::random_device device;
  std::string key;
  for (int i = 0; i < 32; ++i) key += "0123456789abcdef"[device() % 16];
  return key;
}

double Since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

bool Shown(const engine::Ref<engine::SceneObject>& obj) { return obj && obj->activeInHierarchy(); }

// A tap at the centre of the object through the event system, as a finger would.
bool Tap(engine::SceneObject& obj) {
  engine::RectTransform* rt = obj.rectTransform();
  engine::Vector2 at;
  // A false return tells Observe that no tap went out, so it does not start the interval to the
  // next one.
  if (!rt || !engine::ui::ScreenCenter(*rt, at)) return false;
  auto& events = engine::ui::EventSystem::Current();
  if (!events.enabled) return false;
  events.PointerDown(0, at);
  events.PointerUp(0, at);
  return true;
}

// A relative content path of the settings ("content/art.list") that does not resolve from here, resolved
// against the content folder's parent instead.
void ResolveContentPath(engine::Settings& settings, std::string_view key, const std::filesystem::path& contentDir) {
  const std::string value = settings.GetString(key, "");
  if (value.empty()) return;
  std::error_code ec;
  const std::filesystem::path path(value);
  // An absolute path, or one that already resolves from the working directory, wins over the
  // content folder.
  if (path.is_absolute() || std::filesystem::exists(path, ec)) return;
  // With contentDir "/srv/game/content", "content/art.list" becomes "/srv/game/content/art.list".
  // The folder must be absolute: the parent of a bare "content" is empty, which would only give
  // the same relative path again.
  const std::filesystem::path beside = contentDir.parent_path() / path;
  if (std::filesystem::exists(beside, ec)) settings.Set(key, beside.string());
}

bool IsContentGet(const devserver::DevServer::LoggedRequest& r) {
  return r.method == "GET" && r.path.rfind(devserver::DevServer::kContentPath, 0) == 0;
}

// The answer must agree twice: the HTTP status and the "code" in its JSON body. Parsing without
// exceptions turns a malformed body into a value that is no object, so it counts as not accepted,
// as does a missing code, read as 0.
bool Accepted(const devserver::DevServer::LoggedRequest& r) {
  if (r.status != 200) return false;
  auto answer = nlohmann::json::parse(r.answer, nullptr, false);
  return answer.is_object() && answer.value("code", 0) == 200;
}

}  // namespace

std::string FindNearby(const std::string& name) {
  std::error_code ec;
  if (std::filesystem::exists(name, ec)) return name;
  // The link names the running executable itself, so the lookup works from whatever folder the
  // program was launched in. Where the link cannot be read, ec is set and the name comes back
  // unchanged.
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    auto beside = exe.parent_path() / name;
    if (std::filesystem::exists(beside, ec)) return beside.string();
  }
  return name;
}

struct PlaySession::State {
  std::unique_ptr<devserver::DevServer> server;
  std::unique_ptr<devserver::ChatBroker> chat;
  std::unique_ptr<engine::Engine> engine;
  Clock::time_point wallStart;
  double gameTime = 0.0;
  // One interval before time zero, so the first button may be tapped at once: 0 - (-1) reaches the
  // interval of 1.
  double lastTap = -kTapInterval;
  // The stage being watched: a new start shows as the fade ending or a new stage number.
  bool sawGame = false;
  bool fading = false;
  int64_t wave = -1;
  eStageType type = eStageType::None;
  // Negative means no reading yet: the first loaded balance becomes the baseline and is not
  // counted as earned.
  int64_t gold = -1;
  int32_t jewels = -1;
  bool inBattle = false;
  engine::Engine::HookId storeHook = 0;
};

PlaySession::PlaySession(PlayOptions options) : options_(std::move(options)), state_(std::make_unique<State>()) {}

PlaySession::~PlaySession() {
  // The hook captures this session, so it goes before anything it reads is torn down. The engine
  // follows, ahead of the chat broker and the server its settings point to.
  if (state_->engine && state_->storeHook) state_->engine->RemoveHook(state_->storeHook);
  state_->engine.reset();
  state_->chat.reset();
  state_->server.reset();
  // The records' loaded mark outlives an engine; a later session in this process starts unloaded.
  MNData::IsDataLoaded = false;
}

devserver::DevServer* PlaySession::server() const { return state_->server.get(); }
engine::Engine* PlaySession::engine() const { return state_->engine.get(); }
bool PlaySession::InBattle() const { return state_->inBattle; }

void PlaySession::PrintLine(const std::string& line) const {
  if (options_.print) {
    options_.print(line);
  } else {
    std::fputs((line + "\n").c_str(), stdout);
    std::fflush(stdout);
  }
}

// Works on a copy of the settings and fills in the addresses of the services as they come up. The
// order matters: the settings are moved into the engine, so the server and the broker must have
// written their entries by then.
bool PlaySession::Start() {
  State& s = *state_;
  s.wallStart = Clock::now();
  engine::Settings settings = options_.settings;
  const std::filesystem::path content = std::filesystem::absolute(options_.contentDir);
  settings.Set("content.dir", content.string());
  ResolveContentPath(settings, "render.asset_list", content);
  ResolveContentPath(settings, "audio.clip_list", content);

  // An address in the settings leaves s.server null, and later steps that read the in-process
  // server's log test for that.
  if (settings.GetString("net.server_url", "").empty()) {
    const std::filesystem::path dataDir =
        std::filesystem::path(settings.GetString("app.data_dir", "kelvaris-data")) / "devserver";
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    devserver::DevServer::Options o;
    o.dataDir = dataDir.string();
    o.settings.contentDir = content.string();
    s.server = std::make_unique<devserver::DevServer>(std::move(o));
    // The reason is both printed and kept in the summary; Run then returns 1 without printing the
    // summary lines.
    if (!s.server->running()) {
      summary_.stopReason = "the development server did not start: " + s.server->error();
      PrintLine("kelvaris: " + summary_.stopReason);
      return false;
    }
    // The addresses are known only once the server is running. These entries replace whatever the
    // settings held, whereas the analytics host and the app key below are filled in only when
    // empty.
    settings.Set("net.server_url", s.server->BaseUrl());
    settings.Set("net.spec_url", s.server->SpecUrlPattern());
    settings.Set("net.language_url", s.server->LanguageUrlPattern());
    settings.Set("net.legacy_server_url", s.server->LegacyUrl());
    if (settings.GetString(kAnalyticsHostKey, "").empty()) settings.Set(kAnalyticsHostKey, s.server->AnalyticsHost());
    // The in-process service takes the client's app key; without one, a key of this run's own.
    std::string appKey = settings.GetString(kAppKeyKey, "");
    if (appKey.empty()) {
      appKey = DevelopmentAppKey();
      settings.Set(kAppKeyKey, appKey);
    }
    // The server gets the same key that the settings carry to the client, whether it was given or
    // just made.
    s.server->SetAnalyticsAppKey(appKey);
    settings.Set("sdk.FamilyPolicyInfo._productUrl", s.server->FamilyPolicyUrl());
    settings.Set("net.verify_url", s.server->NetVerifyUrl());
    // No engine exists yet, so faults set here are in place before the game's first request.
    if (options_.onServer) options_.onServer(*s.server);
  }

  if (settings.GetString("chat.url", "").empty()) StartChatBroker(settings);

  s.engine = std::make_unique<engine::Engine>(std::move(settings));
  // Counted before the frame-end flush: a frame whose writes reach the disk is one local save.
  s.storeHook = s.engine->AddHook(
      engine::Phase::StoreFlush,
      [this] {
        auto& stores = state_->engine->System<engine::StoreSystem>();
        if (stores.plain().HasUnsavedChanges() || stores.secure().HasUnsavedChanges()) ++summary_.localSaves;
      },
      -1);
  // Popups and scenes are registered before the first scene is loaded by its index.
  RegisterStockPopups();
  kelvaris::scenes::Register();
  engine::SceneManager::LoadScene(0);
  return true;
}

// The world chat's broker under <app.data_dir>/chat (its history stays there across launches). A broker that
// does not start costs the chat only: one warning, and the chat window shows its notice.
void PlaySession::StartChatBroker(engine::Settings& settings) {
  devserver::ChatBroker::Options o;
  o.dir = (std::filesystem::path(settings.GetString("app.data_dir", "kelvaris-data")) / "chat").string();
  o.password = settings.GetString("chat.password", "");
  if (o.password.empty()) o.password = devserver::ChatBroker::RandomPassword();
  // Copied now because the options, password included, are moved into the broker before the
  // settings receive it.
  const std::string password = o.password;
  // The local broker serves this app alone: any id names it.
  if (settings.GetString("sdk.ChatUI.chatAppSettings", "").empty()) settings.Set("sdk.ChatUI.chatAppSettings", "local");
  state_->chat = std::make_unique<devserver::ChatBroker>(std::move(o));
  // Only a broker that started gets its address into the settings; after a failure "chat.url"
  // stays empty and Start carries on.
  if (!state_->chat->Start()) {
    engine::Debug::LogWarning("kelvaris: the chat is offline: " + state_->chat->error());
    state_->chat.reset();
    return;
  }
  settings.Set("chat.url", state_->chat->url());
  settings.Set("chat.user", state_->chat->user());
  settings.Set("chat.password", password);
}

void PlaySession::Step() {
  State& s = *state_;
  auto& http = s.engine->System<engine::net::HttpClient>();
  // The due time is counted from the launch, not from the last frame, so a slow frame is made up
  // by shorter sleeps after it. At 1/60 s a step, the 60th frame is due 1 s after launch; a moment
  // already past does not sleep.
  if (options_.realtime) {
    const auto due = s.wallStart + std::chrono::duration_cast<Clock::duration>(
                                       std::chrono::duration<double>(s.gameTime + options_.step));
    std::this_thread::sleep_until(due);
  } else if (http.inFlight() > 0) {
    http.WaitForAnswer(http.options().totalTimeoutSeconds);
  }
  s.engine->Step(options_.step);
  // Advanced before onStep and Observe, so both see the time at the end of this frame.
  s.gameTime += options_.step;
  ++summary_.frames;
  if (options_.onStep) options_.onStep(options_.step);
  Observe();
}

void PlaySession::Observe() {
  State& s = *state_;
  // The player's part: the guest sign-in and the start button, on the intro only.
  engine::SceneObject* canvas = MNGame::ins ? nullptr : engine::SceneObject::Find("IntroCanvas");
  if (canvas) {
    IntroUI* intro = canvas->GetComponent<IntroUI>();
    if (intro && s.gameTime - s.lastTap >= kTapInterval) {
      // The start button goes first when both are shown; the guest button is tapped only while the
      // start button is hidden.
      engine::SceneObject* button = Shown(intro->startButtonObj)        ? intro->startButtonObj.get()
                                    : Shown(intro->guestLoginButtonObj) ? intro->guestLoginButtonObj.get()
                                                                        : nullptr;
      // A tap that could not be delivered leaves lastTap alone, so the next frame tries again.
      if (button && Tap(*button)) s.lastTap = s.gameTime;
    }
  }

  MNData* data = MNData::ins.get();
  MNGame* game = MNGame::ins.get();
  // Balances read before the records are loaded would become a false baseline, and the load itself
  // would then look like earnings.
  if (data && MNData::IsDataLoaded) {
    const int64_t gold = data->GetGold();
    const int32_t jewels = data->GetJewel();
    // Only rises between two frames add up: readings of 100, 250, 50 and 80 give 150 + 30 = 180
    // earned.
    if (s.gold >= 0 && gold > s.gold) summary_.goldEarned += gold - s.gold;
    if (s.jewels >= 0 && jewels > s.jewels) summary_.jewelsEarned += jewels - s.jewels;
    s.gold = gold;
    s.jewels = jewels;
  }
  if (!game || !data) return;
  // Set once and never cleared, so the wall time recorded is that of the first enemy group only.
  if (!s.inBattle && MNEntity::ins && !MNEntity::ins->_enemyEntityList.empty()) {
    s.inBattle = true;
    summary_.firstWaveWallSeconds = Since(s.wallStart);
  }
  const bool fading = game->_isFadeTweening;
  const int64_t wave = data->GetWave();
  const eStageType type = game->GetStageType();
  // A start is the frame where a fade has just ended, or the first frame the game is seen if no
  // fade is running. When first seen in mid-fade, the start waits for that fade's end.
  const bool started = !fading && (!s.sawGame || s.fading);
  s.sawGame = true;
  // Stored before the early return, since the next frame needs this value to notice the fade
  // ending.
  s.fading = fading;
  if (!started) return;
  if (summary_.stagesStarted == 0) summary_.firstStage = wave;
  // Both this start and the one before must be of type None, so coming back from another stage
  // type clears nothing. Going from 5 to 6 counts one; starting 5 again does not.
  if (summary_.stagesStarted > 0 && type == eStageType::None && s.type == eStageType::None && wave > s.wave) {
    ++summary_.stagesCleared;
  }
  ++summary_.stagesStarted;
  summary_.bestStage = std::max(summary_.bestStage, wave);
  summary_.lastStage = wave;
  s.wave = wave;
  s.type = type;
  PrintLine(fmt::format("stage {} ({}): gold {}, jewels {}, level {}, at {:.1f} s", wave,
                        engine::text::EnumToString(type), data->GetGold(), data->GetJewel(), data->GetUserLevel(),
                        s.gameTime));
}

std::string PlaySession::ScreenText() const {
  std::string out;
  for (MessagePop* box : engine::FindObjectsOfType<MessagePop>()) {
    std::vector<engine::ui::Text*> labels;
    box->gameObject()->GetComponentsInChildren(labels);
    for (auto* label : labels) {
      // Empty labels are skipped, so "Error", "" and "OK" read "Error | OK".
      if (label->text().empty()) continue;
      if (!out.empty()) out += " | ";
      out += label->text();
    }
  }
  return out;
}

bool PlaySession::Stopped() {
  // The first reason found stands; later calls return true without looking again.
  if (!summary_.stopReason.empty()) return true;
  // A scan of the scene for boxes is dear: only while some popup is up, and a few times a second.
  const bool look = UEPopup::HasPopup() && summary_.frames % kBoxCheckFrames == 0;
  // A message box takes precedence over the start wait, which applies only while there is no
  // MNGame.
  if (look && !engine::FindObjectsOfType<MessagePop>().empty()) {
    summary_.stopReason = "a message box: " + ScreenText();
  } else if (!MNGame::ins && state_->gameTime > options_.startWaitSeconds) {
    summary_.stopReason = fmt::format("no start within {:.0f} s of game time", options_.startWaitSeconds);
  }
  return !summary_.stopReason.empty();
}

void PlaySession::FinalSave() {
  State& s = *state_;
  // Counted before the pause, because the pause brings on the save: a request already in this
  // count would never look new to busy() below.
  const size_t sentBefore = s.server ? s.server->RequestCount(kSaveEndpoint) : 0;
  if (const MNData* data = MNData::ins.get()) summary_.savedStage = data->GetWave();
  s.engine->SetPaused(true);
  auto& http = s.engine->System<engine::net::HttpClient>();
  // Bounded: the save's answer (or its retries running out), then a frame for its callback.
  const double end = s.gameTime + options_.saveWaitSeconds;
  // Three things keep the wait going: a request in flight, a retry count from 1 to kSaveRetries,
  // which covers the gap between two attempts, and, with the in-process server, no save request
  // arrived since sentBefore.
  auto busy = [&] {
    const MNData* data = MNData::ins.get();
    const bool retrying = data && data->saveRetryCount > 0 && data->saveRetryCount <= MNData::kSaveRetries;
    return http.inFlight() > 0 || retrying || (s.server && s.server->RequestCount(kSaveEndpoint) == sentBefore);
  };
  while (busy() && s.gameTime < end) Step();
  Step();
}

void PlaySession::PrintSummary() const {
  const PlaySummary& m = summary_;
  PrintLine(fmt::format("summary: uid {}, stages cleared {}, best stage {}, gold earned {}, jewels earned {}", m.uid,
                        m.stagesCleared, m.bestStage, m.goldEarned, m.jewelsEarned));
  // The full-save counts are filled in by Run from the server's log, so they must be set before
  // this is called.
  if (state_->server) {
    PrintLine(fmt::format("summary: local saves {}, full saves sent {}, accepted {}", m.localSaves, m.fullSavesSent,
                          m.fullSavesAccepted));
  } else {
    // Counted from the in-process server's log; another server's is out of sight.
    PrintLine(fmt::format("summary: local saves {}, full saves not counted (external server)", m.localSaves));
  }
  PrintLine(fmt::format("summary: wall time {:.2f} s, simulated {:.1f} s, frames {}", m.wallSeconds, m.gameSeconds,
                        m.frames));
}

int PlaySession::Run() {
  if (!Start()) return 1;
  State& s = *state_;
  bool stopped = false;
  // With zero seconds no frame runs here, and the session goes straight to the final save.
  while (s.gameTime < options_.seconds) {
    Step();
    if (Stopped()) {
      stopped = true;
      break;
    }
  }
  // A stopped road skips the final save, so savedStage stays 0.
  if (!stopped) FinalSave();

  if (auto nm = NetworkManager::Instance()) summary_.uid = nm->uid;
  if (s.server) {
    // Read after the final save so that its request is in the log. Each attempt is an entry of its
    // own, so a retried save counts as sent more than once.
    for (const auto& r : s.server->requests()) {
      if (IsContentGet(r)) ++summary_.contentGets;
      if (r.path == std::string(devserver::DevServer::kBasePath) + kSaveEndpoint) {
        ++summary_.fullSavesSent;
        if (Accepted(r)) ++summary_.fullSavesAccepted;
      }
    }
  }
  // Taken before Quit, so shutting down is not part of the wall time.
  summary_.wallSeconds = Since(s.wallStart);
  summary_.gameSeconds = s.gameTime;
  if (stopped) {
    PrintLine("kelvaris: the road stopped: " + summary_.stopReason);
    PrintSummary();
    return 1;
  }
  // Only a finished road quits the engine here; after a stop it is left to the destructor.
  s.engine->Quit();
  PrintSummary();
  return 0;
}

}  // namespace kelvaris::app
