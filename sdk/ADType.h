#pragma once
// The kind of an ad the ad service shows or a multiple-ad key grants.
#include <cstdint>

namespace Zandrel {

enum class ADType : int32_t { RewardedAdButNotPay = 0, RewardedAd = 1, Interstitial = 2, Banner = 3, Unknown = 4 };

}  // namespace Zandrel
