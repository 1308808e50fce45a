#pragma once
// The studio SDK's ad service: a component singleton that starts the ad mediation and shows the ads.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "framework/ComponentSingleton.h"

namespace Zandrel {

// How a rewarded ad ended: watched to its end, held for later, or failed to show.
enum class RewardedAdResult : int32_t { Received = 0, Reserve = 1, Failed = 2 };

// pending: the ad mediation, its adapters and the rewarded, interstitial and banner ads
class AdManager : public ComponentSingleton<AdManager> {
 public:
  // The mediation kind the game starts with.
  static constexpr int32_t kDefaultMediation = 2;

  // Starts the mediation; initCallback (may be empty) runs once it reports ready.
  void Init(int32_t mediationType, std::function<void()> initCallback) {
    // pending: the mediation start-up; meanwhile ready at once unless a test holds it
    _mediationType = mediationType;
    ++initCalls;
    _initCallback = std::move(initCallback);
    if (!holdInit) CompleteInit();
  }

  // The mediation reported ready: the held callback runs once.
  void CompleteInit() {
    std::function<void()> done = std::move(_initCallback);
    _initCallback = nullptr;
    if (done) done();
  }

  // Shows a rewarded ad for that placement; cb gets how it ended. Headless, no ad is ready and no answer
  // comes unless a test scripts one.
  void ShowRewardedAd(std::function<void(RewardedAdResult)> cb, const std::string& placement) {
    // pending: the rewarded ad unit; meanwhile the request is held for a test to answer
    rewardedRequests.push_back(placement);
    _rewardedCallback = std::move(cb);
    if (_rewardedScript) {
      const RewardedAdResult result = _rewardedScript->result;
      Invoke(kScriptedAnswerKey, [this, result] { AnswerRewardedAd(result); }, _rewardedScript->delay);
    }
  }
  // A test scripts how the coming requests end: each is answered with result after delay seconds of
  // game time. Without a script (or after ClearRewardedScript) a request stays held, as with no ad.
  void ScriptRewardedAd(RewardedAdResult result, float delay) { _rewardedScript = RewardedScript{result, delay}; }
  void ClearRewardedScript() {
    _rewardedScript.reset();
    CancelInvoke(kScriptedAnswerKey);
  }
  // A request is held and not yet answered.
  bool IsRewardedHeld() const { return static_cast<bool>(_rewardedCallback); }
  // A test answers the held rewarded request; false when none is held.
  bool AnswerRewardedAd(RewardedAdResult result) {
    std::function<void(RewardedAdResult)> cb = std::move(_rewardedCallback);
    _rewardedCallback = nullptr;
    if (!cb) return false;
    cb(result);
    return true;
  }

  // The player holds the ad-free purchase.
  bool IsAdFree() const {
    // pending: the ad-free flag and the purchase that sets it; meanwhile never ad-free
    return false;
  }

  int32_t _mediationType = 0;

  // ---- Pending: what the call above was asked, recorded until the mediation is built, and a test's hold
  int32_t initCalls = 0;
  // Set by a test: Init keeps its callback until CompleteInit.
  bool holdInit = false;
  // The placements of the rewarded requests, in order.
  std::vector<std::string> rewardedRequests;

 private:
  static constexpr const char* kScriptedAnswerKey = "SCRIPTED_REWARDED_ANSWER";
  struct RewardedScript {
    RewardedAdResult result = RewardedAdResult::Received;
    float delay = 0.0f;
  };
  std::optional<RewardedScript> _rewardedScript;
  std::function<void()> _initCallback;
  std::function<void(RewardedAdResult)> _rewardedCallback;
};

}  // namespace Zandrel
