#pragma once
// The studio SDK's ad service: a component singleton that starts the ad mediation and shows the ads.
#include <cstdint>
#include <functional>
#include <utility>

#include "framework/ComponentSingleton.h"

namespace Zandrel {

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

  int32_t _mediationType = 0;

  // ---- Pending: what the call above was asked, recorded until the mediation is built, and a test's hold
  int32_t initCalls = 0;
  // Set by a test: Init keeps its callback until CompleteInit.
  bool holdInit = false;

 private:
  std::function<void()> _initCallback;
};

}  // namespace Zandrel
