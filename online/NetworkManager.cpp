// Identity, addresses, the clock, the time sync and the pause / resume steps.
#include "online/NetworkManager.h"

#include <cmath>
#include <utility>

#include "data/player/DataType.h"
#include "data/player/MNData.h"
#include "engine/core/Application.h"
#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "engine/net/Reachability.h"
#include "framework/AppRestart.h"
#include "framework/LanguageManager.h"
#include "framework/LanguageID.h"
#include "framework/Pref.h"
#include "framework/Preference.h"
#include "framework/Run.h"
#include "framework/StringConst.h"
#include "online/AnswerRule.h"
#include "online/RESTfulApi.h"
#include "online/TimeRecords.h"
#include "online/VersionRecords.h"
#include "ui_kit/LoadingPop.h"

namespace {

// Counts the first try too: one request and up to four repeats, then the failure message.
constexpr int32_t kSyncTries = 5;
constexpr float kSyncRetrySeconds = 1.0f;
constexpr int kNetworkFailureText = 800191;

using kelvaris::app::ReloadFirstScene;
using kelvaris::app::Text;

std::string Title() { return Text(&LanguageManager::GetMesageText); }

// The network message: closable, no buttons; once it is hidden, the first scene again.
void ShowNetworkFailure() { kelvaris::app::ShowMessageThenReload(Title(), Text(kNetworkFailureText)); }

using kelvaris::app::ShowConfirmMessage;

}  // namespace

NetworkManager::NetworkManager() {
  const engine::Settings& s = engine::Settings::Current();
  // PostJson appends a path such as "time" with no separator, so a configured value must end in a
  // slash.
  server_REAL = s.GetString("net.server_url", "https://game.kelvaris.example.com/kelvaris_ss/");
  cdn_REAL = s.GetString("net.spec_url", "https://cdn.kelvaris.example.com/kelvaris-ss/prod/kelvaris-ss-spec-{0}.json");
  cdn_lan_REAL =
      s.GetString("net.language_url", "https://cdn.kelvaris.example.com/kelvaris-ss/prod/kelvaris-ss-{0}-{1}.json");
  legacy_server_REAL = s.GetString("net.legacy_server_url", "https://legacy.kelvaris.example.com/kelvaris/");
  saveReqeustJson.clear();
}

// ---- Accessors

int32_t NetworkManager::UID() {
  // A missing manager reads as 0, the same id a record carries before sign-in, so callers cannot
  // tell the two apart.
  auto nm = Instance();
  return nm ? nm->uid : 0;
}

std::string NetworkManager::TOKEN() {
  auto nm = Instance();
  return nm ? nm->token.value_or("") : std::string();
}

int32_t NetworkManager::Server() {
  auto nm = Instance();
  return nm ? nm->server : 0;
}

int32_t NetworkManager::DayOfJoin() {
  auto nm = Instance();
  return nm ? nm->dayOfJoin : 0;
}

void NetworkManager::LegacyToken(std::optional<std::string> value) {
  // Null and empty values are not registered here but are still stored, so passing null clears the
  // token.
  if (value && !value->empty()) Debug::AddSecret(*value);
  legacyToken_ = std::move(value);
}

// ---- Clock

engine::DateTime NetworkManager::UtcNow() {
  // The other readings of the present go through this one, so a single sync moves them all
  // together.
  return engine::Clocks::UtcNow().AddSeconds(static_cast<double>(gapSecond));
}

// Counts from DateTime's own zero, not from 1970, so the result must not be compared with
// ServerNowSeconds.
double NetworkManager::NowSeconds() { return static_cast<double>(UtcNow().Ticks()) * 1e-7; }

double NetworkManager::NowMilliseconds() { return static_cast<double>(UtcNow().Ticks()) * 1e-4; }

int64_t NetworkManager::NowDays() { return UtcNow().Ticks() / engine::TimeSpan::TicksPerDay; }

int32_t NetworkManager::DateNumber() {
  // One reading, so that a call at midnight cannot mix two dates.
  const engine::DateTime now = UtcNow();
  // Month and day take two digits each, so the numbers sort as the dates do: March 7 ends in 0307.
  // The difference of two such numbers is not a count of days.
  return now.Year() * 10000 + now.Month() * 100 + now.Day();
}

double NetworkManager::ServerNowSeconds() {
  return static_cast<double>(UtcNow().Ticks() - Jan1st1970.Ticks()) / engine::TimeSpan::TicksPerSecond;
}

engine::DateTime NetworkManager::Tommorrow() { return UtcNow().Date().AddDays(1); }

engine::DateTime NetworkManager::TimeFromServerTime(int64_t serverTime) {
  return Jan1st1970.AddSeconds(static_cast<double>(serverTime));
}

void NetworkManager::SetServerTime(int64_t serverTime) {
  // Taken from the raw device clock, not UtcNow(), which already contains the old gap. With the
  // device at 940 and the server at 1000 the gap is 60; measured through UtcNow() a second sync
  // would find 0 and lose the correction.
  const int64_t deviceSeconds =
      (engine::Clocks::UtcNow().Ticks() - Jan1st1970.Ticks()) / engine::TimeSpan::TicksPerSecond;
  gapSecond = serverTime - deviceSeconds;
}

// ---- Time sync

void NetworkManager::UpdateServerTime(bool isFirstRequest, std::function<void()> onComplete) {
  // A first request restarts the count at 1; otherwise it goes on from the last attempt, leaving
  // fewer repeats.
  TrySync(isFirstRequest ? 1 : timeCheckCount + 1, std::move(onComplete));
}

void NetworkManager::TrySync(int32_t attempt, std::function<void()> onComplete) {
  timeCheckCount = attempt;
  LoadingPop::ShowPopup();
  // Sent without the bearer token, so the clock can be synced before anyone has signed in.
  PostJson("time", false, "{}",
           [this, attempt, onComplete = std::move(onComplete)](bool success, const std::optional<std::string>& text) {
             LoadingPop::HidePopup();
             TimeInfoResponse answer;
             // A stamp of 0 or below (or none at all) is no clock: setting it would put the game in 1970.
             if (ReadAnswer(AnswerRule::TransportOnly, success, text, answer, DataUse::Required) ==
                     NetworkState::NORMAL &&
                 answer.data->serverTime > 0) {
               // The clock is set before the callback runs, so whatever the callback starts
               // already sees the corrected time.
               SetServerTime(answer.data->serverTime);
               if (onComplete) onComplete();
               return;
             }
             if (attempt < kSyncTries) {
               // The manager may be destroyed during the wait. The reference then yields null and
               // the chain ends quietly, without a repeat or a callback.
               engine::Ref<NetworkManager> self(this);
               Run::After(kSyncRetrySeconds, [self, attempt, onComplete] {
                 if (NetworkManager* nm = self.get()) nm->TrySync(attempt + 1, onComplete);
               });
               return;
             }
             // All tries are used up: onComplete is not called, and the player is led back to the
             // first scene.
             ShowNetworkFailure();
           });
}

// ---- Pause and resume

void NetworkManager::OnApplicationPause(bool paused) {
  if (paused) {
    // Makes the next resume recheck the version once its time sync succeeds. The save follows at
    // once because a mobile system may end a paused app without further notice.
    needCheckVersion = true;
    Save();
  } else {
    UpdateNetwork();
  }
}

void NetworkManager::Save() {
  // Before loading has finished, the records in memory are not yet the player's, so nothing is
  // written.
  if (!MNData::IsDataLoaded) return;
  if (MNData* data = MNData::ins.get()) data->SaveData(DataType::All);
}

void NetworkManager::UpdateNetwork() {
  if (engine::net::Reachability::IsReachable()) {
    engine::Ref<NetworkManager> self(this);
    UpdateServerTime(true, [self] {
      NetworkManager* nm = self.get();
      if (nm && nm->needCheckVersion) nm->CheckServerVersion();
    });
    return;
  }
  // Offline with the data already loaded, play simply goes on; only a game that has not got that
  // far needs the steps below.
  if (MNData::ins && MNData::IsDataLoaded) return;
  // The failure message takes its words from the language manager, so without one the first scene
  // is reloaded directly.
  if (!LanguageManager::Instance()) {
    ReloadFirstScene();
    return;
  }
  ShowNetworkFailure();
}

void NetworkManager::CheckServerVersion() {
  CheckVersion([this](NetworkState state, std::optional<VersionInfo> info) { OnVersionRecheck(state, info); });
}

void NetworkManager::OnVersionRecheck(NetworkState state, const std::optional<VersionInfo>& info) {
  // Failures stay silent: the next resume asks again.
  if (state != NetworkState::NORMAL || !info) return;
  // A version that was never stored reads as 0, so any other number from the server counts as new.
  const int32_t specVersion = Preference::LoadPreference(Pref::SPEC_VERSION, 0);
  const int32_t lanVersion = Preference::LoadPreference(Pref::LAN_VERSION, 0);
  // Statuses 1, 3 and 5 return from here, so the data versions are compared only for the remaining
  // ones.
  switch (info->status) {
    case 1:
      ShowConfirmMessage(Text(&LanguageManager::GetNeedUpdateText), [] { engine::Application::OpenURL(StringConst::MARKET_URL()); });
      return;
    case 3:
      ShowConfirmMessage(Text(&LanguageManager::GetServerCheckText), [] { engine::Application::Quit(); });
      return;
    case 5:
      LoadingPop::HidePopup();
      ShowConfirmMessage(Text(&LanguageManager::GetAccountLockedText), [] { engine::Application::Quit(); });
      return;
    default:
      break;
  }
  // One difference is enough: an equal spec version with language 7 here and 8 on the server still
  // leads to the restart.
  if (specVersion == info->spec_version && lanVersion == info->language_version) return;
  // Saved before the message is shown, since confirming it discards the managers along with their
  // state.
  Save();
  engine::Ref<NetworkManager> self(this);
  ShowConfirmMessage(Text(&LanguageManager::GetNeedNewVersionText), [self] {
    // The full restart: the persistent root goes with its managers and the first scene makes them anew.
    NetworkManager* nm = self.get();
    kelvaris::app::FullRestart(nm ? nm->gameObject()->root() : nullptr);
  });
}

// ---- Transport

void NetworkManager::PostJson(const std::string& path, bool withToken, std::string body,
                              std::function<void(bool, const std::optional<std::string>&)> done) {
  // Copied at the time of the call, so a later change of token does not affect this request. With
  // no token held, the request still goes out, just without a bearer.
  std::optional<std::string> bearer = withToken ? token : std::nullopt;
  StartRoutine(RESTfulApi::Post(server_REAL + path, std::move(bearer), std::move(body), std::move(done)));
}
