/*
 * Plays an ad SDK from a script instead of showing ads: calls are recorded, outcomes are queued as
 * closures, and a Network-phase hook runs those that have come due. The script is built from the
 * settings, shared values first and per-unit ones on top, and is looked up again at each request.
 * A queued answer carries a frame stamp and a real-time due point, and Deliver advances the frame
 * count both are checked against. One set of loaded units per ad format links the two halves of a
 * cycle: a successful load's answer adds the unit, and the next show removes it.
 */
#include "engine/services/AdMediation.h"

#include <algorithm>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "engine/core/SettingsValue.h"
#include "engine/core/Time.h"
#include "engine/services/Services.h"

namespace engine::services {

namespace {

// What the SDK grants with every rewarded video; callers are free to ignore it.
const AdReward kScriptedReward{"Reward", 1};

// One unit's script from a settings object, on top of the given one.
ScriptedAdMediation::UnitScript ReadUnit(const nlohmann::json* node, ScriptedAdMediation::UnitScript unit) {
  if (!node || !node->is_object()) return unit;
  // A missing key or a value of the wrong type keeps the fallback, so a partial object overrides
  // just the fields it names.
  auto number = [&](const char* key, double fallback) {
    auto it = node->find(key);
    return it != node->end() && it->is_number() ? it->get<double>() : fallback;
  };
  auto text = [&](const char* key) {
    auto it = node->find(key);
    return it != node->end() && it->is_string() ? it->get<std::string>() : std::string();
  };
  if (std::string load = text("load"); !load.empty()) unit.load = ParseScriptedResult(load, unit.load);
  // An absent display leaves the inherited flag alone, while a given one sets it either way, so a
  // unit can undo a failure set for all units.
  if (std::string display = text("display"); !display.empty()) {
    unit.displayFails = ParseScriptedResult(display) == ScriptedResult::Failure;
  }
  unit.loadSeconds = number("load_s", unit.loadSeconds);
  unit.rewardSeconds = number("reward_s", unit.rewardSeconds);
  unit.clickSeconds = number("click_s", unit.clickSeconds);
  unit.hiddenSeconds = number("hidden_s", unit.hiddenSeconds);
  unit.errorCode = static_cast<int32_t>(number("error_code", unit.errorCode));
  return unit;
}

}  // namespace

std::shared_ptr<AdMediation> AdMediation::MakeDefault(Engine& engine) {
  return std::make_shared<ScriptedAdMediation>(engine, ScriptedAdMediation::FromSettings(engine.settings()));
}

const ScriptedAdMediation::UnitScript& ScriptedAdMediation::Script::For(std::string_view unitId) const {
  auto it = units.find(unitId);
  return it != units.end() ? it->second : unit;
}

ScriptedAdMediation::Script ScriptedAdMediation::FromSettings(const Settings& s) {
  Script script;
  script.initFrames = static_cast<int>(s.GetInt("services.ads.init_frames", script.initFrames));
  // The shared script must be complete before the loop below, because each named unit starts as a
  // copy of it. With load_s 0 here, a unit that sets just its error code also loads in 0 s. Later
  // changes to script.unit do not reach units already listed.
  script.unit = ReadUnit(engine::FindSetting(s, "services.ads.unit"), script.unit);
  if (const nlohmann::json* units = engine::FindSetting(s, "services.ads.units"); units && units->is_object()) {
    for (auto it = units->begin(); it != units->end(); ++it) script.units[it.key()] = ReadUnit(&*it, script.unit);
  }
  script.bannerLoadFails =
      ParseScriptedResult(s.GetString("services.ads.banner_load", "success")) == ScriptedResult::Failure;
  script.bannerLoadSeconds = s.GetDouble("services.ads.banner_load_s", script.bannerLoadSeconds);
  return script;
}

ScriptedAdMediation::ScriptedAdMediation(Engine& engine, Script s) : script(std::move(s)), engine_(engine) {
  // The hook captures this, so the destructor has to remove it, and the engine must outlive this
  // object.
  hook_ = engine_.AddHook(Phase::Network, [this] { Deliver(); });
}

ScriptedAdMediation::~ScriptedAdMediation() { engine_.RemoveHook(hook_); }

ScriptedAdMediation* ScriptedAdMediation::Current() {
  return dynamic_cast<ScriptedAdMediation*>(&Services::Current().Get<AdMediation>());
}

int ScriptedAdMediation::Count(std::string_view op, std::string_view unit) const {
  return static_cast<int>(std::count_if(calls.begin(), calls.end(), [&](const Call& c) {
    return c.op == op && (unit.empty() || c.unit == unit);
  }));
}

void ScriptedAdMediation::After(double seconds, std::function<void()> answer) {
  // Negative delays count as zero. The stamp is the current frame, which Deliver requires to be a
  // past one, so even a zero delay waits for the next Network phase.
  pending_.push_back({frame_, Time::realtimeSinceStartup() + std::max(seconds, 0.0), std::move(answer)});
}

void ScriptedAdMediation::Deliver() {
  ++frame_;
  if (pending_.empty()) return;
  const double now = Time::realtimeSinceStartup();
  due_.clear();
  // Answers scheduled by an answer join a later frame: the lists are split before any runs.
  auto firstLater = std::stable_partition(pending_.begin(), pending_.end(), [&](const Pending& p) {
    // Both conditions must hold: a later frame than the stamp, and enough real time. The partition
    // is stable, so the answers left in pending_ keep their scheduling order.
    return p.frame < frame_ && p.due <= now;
  });
  std::move(pending_.begin(), firstLater, std::back_inserter(due_));
  pending_.erase(pending_.begin(), firstLater);
  // Earlier due first; equal ones in scheduling order (a reward before a close scripted for the same time).
  std::stable_sort(due_.begin(), due_.end(), [](const Pending& a, const Pending& b) { return a.due < b.due; });
  // An answer may call After, which appends to pending_ and can reallocate it; due_ is a separate
  // list, so this loop stays valid.
  for (Pending& p : due_) p.answer();
  due_.clear();
}

void ScriptedAdMediation::SetSdkKey(const std::string& key) {
  Record("SetSdkKey", {});
  sdkKey = key;
}

void ScriptedAdMediation::Initialize() {
  Record("Initialize", {});
  if (script.initFrames < 0) return;
  // The flag is set before the event, so handlers already see IsInitialized() as true.
  auto ready = [this] {
    initialized_ = true;
    Initialized.Invoke();
  };
  if (script.initFrames == 0) {
    ready();
    return;
  }
  // Deliver needs stamp < frame_, hence the minus one. With frame_ 0 and initFrames 2 the stamp is
  // 1: the first phase (1 < 1) holds it back and the second (1 < 2) runs it. The due time of 0.0
  // leaves the frame count alone to decide.
  const int64_t due = frame_ + script.initFrames - 1;
  pending_.push_back({due, 0.0, std::move(ready)});
}

void ScriptedAdMediation::Load(const std::string& unit, std::set<std::string, std::less<>>& loaded,
                               Event<const std::string&>& onLoaded, Event<const std::string&, int32_t>& onFailed) {
  // The script is copied, so changing it after the request does not alter an answer already
  // queued.
  const UnitScript u = script.For(unit);
  if (u.load == ScriptedResult::None) return;
  const bool success = u.load == ScriptedResult::Success;
  // The references are to members of this object, which also owns the queue, so they stay valid
  // for as long as the closure can run.
  After(u.loadSeconds, [unit, success, code = u.errorCode, &loaded, &onLoaded, &onFailed] {
    if (!success) {
      onFailed.Invoke(unit, code);
      return;
    }
    loaded.insert(unit);
    onLoaded.Invoke(unit);
  });
}

void ScriptedAdMediation::LoadRewarded(const std::string& unit) {
  Record("LoadRewarded", unit);
  Load(unit, loadedRewarded_, RewardedLoaded, RewardedLoadFailed);
}

void ScriptedAdMediation::ShowRewarded(const std::string& unit) {
  Record("ShowRewarded", unit);
  const UnitScript u = script.For(unit);
  // Nothing loaded for the unit fails like a failed display.
  if (!loadedRewarded_.erase(unit) || u.displayFails) {
    After(0.0, [this, unit, code = u.errorCode] { RewardedDisplayFailed.Invoke(unit, code); });
    return;
  }
  // Click, reward and close are scheduled from inside the display's answer, so their delays run
  // from the display and not from the call. Each therefore arrives at least one frame after it,
  // even with a delay of zero.
  After(0.0, [this, unit, u] {
    RewardedDisplayed.Invoke(unit);
    if (u.clickSeconds >= 0.0) After(u.clickSeconds, [this, unit] { RewardedClicked.Invoke(unit); });
    if (u.rewardSeconds >= 0.0) After(u.rewardSeconds, [this, unit] { RewardedReceived.Invoke(unit, kScriptedReward); });
    if (u.hiddenSeconds >= 0.0) After(u.hiddenSeconds, [this, unit] { RewardedHidden.Invoke(unit); });
  });
}

void ScriptedAdMediation::LoadInterstitial(const std::string& unit) {
  Record("LoadInterstitial", unit);
  Load(unit, loadedInterstitial_, InterstitialLoaded, InterstitialLoadFailed);
}

void ScriptedAdMediation::ShowInterstitial(const std::string& unit) {
  Record("ShowInterstitial", unit);
  const UnitScript u = script.For(unit);
  // Same rule as for rewarded videos, but against the interstitials' own set: a unit loaded as
  // rewarded does not count here.
  if (!loadedInterstitial_.erase(unit) || u.displayFails) {
    After(0.0, [this, unit, code = u.errorCode] { InterstitialDisplayFailed.Invoke(unit, code); });
    return;
  }
  After(0.0, [this, unit, u] {
    InterstitialDisplayed.Invoke(unit);
    if (u.clickSeconds >= 0.0) After(u.clickSeconds, [this, unit] { InterstitialClicked.Invoke(unit); });
    if (u.hiddenSeconds >= 0.0) After(u.hiddenSeconds, [this, unit] { InterstitialHidden.Invoke(unit); });
  });
}

void ScriptedAdMediation::CreateBanner(const std::string& unit, AdBannerPlace place) {
  Record("CreateBanner", unit);
  lastBannerPlace = place;
  // A unit created again keeps its current shown or hidden state.
  banners.try_emplace(unit, false);
  if (!script.bannerLoadFails) return;
  // The code comes from the shared script; an error_code set for this one unit does not apply to
  // banners. The banner's entry stays in the map after the failure.
  After(script.bannerLoadSeconds, [this, unit, code = script.unit.errorCode] { BannerLoadFailed.Invoke(unit, code); });
}

void ScriptedAdMediation::ShowBanner(const std::string& unit) {
  Record("ShowBanner", unit);
  // Showing a unit that was never created is recorded but adds no banner.
  if (auto it = banners.find(unit); it != banners.end()) it->second = true;
}

void ScriptedAdMediation::HideBanner(const std::string& unit) {
  Record("HideBanner", unit);
  if (auto it = banners.find(unit); it != banners.end()) it->second = false;
}

}  // namespace engine::services
