#pragma once
// The two outside requests every lobby screen makes: a store purchase and a rewarded ad. Both raise the
// loading blocker and hand the answer to the screen on the main thread.
#include <functional>
#include <string>

#include "sdk/AdManager.h"

namespace kelvaris::screens {

// A store row's purchase: the blocker goes up, then the store is asked. The store flow runs
// MNData::OnCompletePurchase (which drops the blocker and grants the common part) before cb gets the
// result and the id. An empty product id (a row with no product) is refused and logged before the
// blocker goes up; nothing is asked and cb is not called.
void BuyProduct(const std::string& pid, std::function<void(bool, const std::string&)> cb,
                bool ignoreServerCallback = false);

// A rewarded ad for the placement: the blocker with its ad time-out, then the ad service. When the ad
// answers, the blocker drops (which ends the time-out) and cb gets how it ended; the screen grants only
// for Received. With nothing loaded the service never answers and the time-out ends the wait.
void RequestRewardedAd(const std::string& placement, std::function<void(Zandrel::RewardedAdResult)> cb);

}  // namespace kelvaris::screens
