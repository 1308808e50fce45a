#pragma once
// The ad-mediation SDK: an SDK key, start-up with an initialised event, rewarded videos and interstitials
// loaded and shown by ad-unit id, and one banner per ad unit. Every outcome is an event carrying the
// ad-unit id, delivered on the main thread in the Network phase; the events are global to the SDK.
//
// Headless it is ScriptedAdMediation, scripted from "services.ads.*":
//   "init_frames"        frames from Initialize to the initialised event (0: inside the call, negative: never; 1)
//   "unit.<field>"       the script of every ad unit, "units.<ad-unit id>.<field>" that of one unit:
//     "load"             "success", "failure" or "none" (never answers); "success"
//     "load_s"           real seconds from a load request to its answer; 0.1
//     "display"          "success" or "failure"; "success"
//     "reward_s"         real seconds from display to the reward (negative: no reward); 1
//     "click_s"          real seconds from display to a click (negative: none); -1
//     "hidden_s"         real seconds from display to the close (negative: never closes); 1
//     "error_code"       the code of a failed load or display; -1
//   "banner_load"        "success" or "failure" (a failed banner raises its load-failed event); "success"
//   "banner_load_s"      real seconds from a banner's creation to a failed load's event; 0.1
// An answer is never delivered in the frame in which it was scheduled. It records every call; ad-unit ids
// and the key are secrets of the caller and never logged here.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/services/ScriptedAnswers.h"
#include "engine/services/ServiceHandlers.h"

namespace engine::services {

// Where a banner sits on screen.
enum class AdBannerPlace : uint8_t { BottomCenter, TopCenter };

// What the SDK says a rewarded video grants.
struct AdReward {
  std::string label;
  int32_t amount = 0;
};

class AdMediation {
 public:
  virtual ~AdMediation() = default;

  virtual void SetSdkKey(const std::string& key) = 0;
  // Raises Initialized once the SDK is ready; again for each later call.
  virtual void Initialize() = 0;
  virtual bool IsInitialized() const = 0;

  virtual void LoadRewarded(const std::string& unit) = 0;
  virtual void ShowRewarded(const std::string& unit) = 0;
  virtual void LoadInterstitial(const std::string& unit) = 0;
  virtual void ShowInterstitial(const std::string& unit) = 0;
  virtual void CreateBanner(const std::string& unit, AdBannerPlace place) = 0;
  virtual void ShowBanner(const std::string& unit) = 0;
  virtual void HideBanner(const std::string& unit) = 0;

  Event<> Initialized;

  Event<const std::string&> RewardedLoaded;
  Event<const std::string&, int32_t> RewardedLoadFailed;
  Event<const std::string&> RewardedDisplayed;
  Event<const std::string&> RewardedClicked;
  Event<const std::string&> RewardedHidden;
  Event<const std::string&, const AdReward&> RewardedReceived;
  Event<const std::string&, int32_t> RewardedDisplayFailed;

  Event<const std::string&> InterstitialLoaded;
  Event<const std::string&, int32_t> InterstitialLoadFailed;
  Event<const std::string&> InterstitialDisplayed;
  Event<const std::string&> InterstitialClicked;
  Event<const std::string&> InterstitialHidden;
  Event<const std::string&, int32_t> InterstitialDisplayFailed;

  Event<const std::string&, int32_t> BannerLoadFailed;
  Event<const std::string&> BannerClicked;

  static std::shared_ptr<AdMediation> MakeDefault(Engine& engine);
};

// Handlers on the SDK's events, removed together (engine/services/ServiceHandlers.h).
using AdMediationHandlers = ServiceHandlers<AdMediation>;

class ScriptedAdMediation final : public AdMediation {
 public:
  struct UnitScript {
    ScriptedResult load = ScriptedResult::Success;
    double loadSeconds = 0.1;
    bool displayFails = false;
    double rewardSeconds = 1.0;
    double clickSeconds = -1.0;
    double hiddenSeconds = 1.0;
    int32_t errorCode = -1;
  };
  struct Script {
    int initFrames = 1;
    UnitScript unit;
    std::map<std::string, UnitScript, std::less<>> units;
    bool bannerLoadFails = false;
    double bannerLoadSeconds = 0.1;

    const UnitScript& For(std::string_view unitId) const;
  };
  static Script FromSettings(const Settings& settings);

  // One call as it was made: the operation's name ("LoadRewarded") and its ad unit (empty for the SDK's
  // own calls).
  struct Call {
    std::string op;
    std::string unit;
    bool operator==(const Call&) const = default;
  };

  explicit ScriptedAdMediation(Engine& engine) : ScriptedAdMediation(engine, Script{}) {}
  ScriptedAdMediation(Engine& engine, Script script);
  ~ScriptedAdMediation() override;

  // The scripted SDK in use, or null when another implementation is installed.
  static ScriptedAdMediation* Current();

  void SetSdkKey(const std::string& key) override;
  void Initialize() override;
  bool IsInitialized() const override { return initialized_; }
  void LoadRewarded(const std::string& unit) override;
  void ShowRewarded(const std::string& unit) override;
  void LoadInterstitial(const std::string& unit) override;
  void ShowInterstitial(const std::string& unit) override;
  void CreateBanner(const std::string& unit, AdBannerPlace place) override;
  void ShowBanner(const std::string& unit) override;
  void HideBanner(const std::string& unit) override;

  // Calls of that operation (for that unit, when one is given).
  int Count(std::string_view op, std::string_view unit = {}) const;
  bool HasLoadedRewarded(const std::string& unit) const { return loadedRewarded_.count(unit) != 0; }
  bool HasLoadedInterstitial(const std::string& unit) const { return loadedInterstitial_.count(unit) != 0; }
  // Answers scheduled and not yet delivered.
  size_t pending() const { return pending_.size(); }

  // Read at each call: a test changes it between calls.
  Script script;

  std::vector<Call> calls;
  std::string sdkKey;  // of the last SetSdkKey
  // Per banner unit: created, and shown (true) or hidden (false).
  std::map<std::string, bool, std::less<>> banners;
  AdBannerPlace lastBannerPlace = AdBannerPlace::BottomCenter;

 private:
  struct Pending {
    int64_t frame = 0;  // the Network phase it was scheduled after
    double due = 0.0;   // real seconds
    std::function<void()> answer;
  };
  // Runs answer once at least `seconds` of real time have passed, never in this frame.
  void After(double seconds, std::function<void()> answer);
  void Deliver();
  void Record(std::string_view op, const std::string& unit) { calls.push_back({std::string(op), unit}); }
  // The load of one format, shared by rewarded videos and interstitials.
  void Load(const std::string& unit, std::set<std::string, std::less<>>& loaded,
            Event<const std::string&>& onLoaded, Event<const std::string&, int32_t>& onFailed);

  Engine& engine_;
  Engine::HookId hook_ = 0;
  int64_t frame_ = 0;
  std::vector<Pending> pending_;  // in scheduling order
  std::vector<Pending> due_;      // reused every frame
  bool initialized_ = false;
  // Units holding a loaded ad (one per unit; a show uses it up).
  std::set<std::string, std::less<>> loadedRewarded_;
  std::set<std::string, std::less<>> loadedInterstitial_;
};

}  // namespace engine::services
