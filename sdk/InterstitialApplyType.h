#pragma once
// When automatic interstitials may appear at all.
#include <cstdint>

namespace Zandrel {

enum class InterstitialApplyType : int32_t {
  None = 0,
  AfterFewSeconds = 1,
  AfterLaunchFewTimes = 2,
  RepeatAtLaunch = 3
};

}  // namespace Zandrel
