#pragma once
// The moments that may trigger an automatic interstitial.
#include <cstdint>

namespace Zandrel {

enum class InterstitialType : int32_t {
  EnterLobbyAtFirstTime = 1,
  ReturnLobbyAfterAdReward = 2,
  ReturnLobby = 3,
  ReturnLobbyAfterWatchingAnyAD = 4,
  ReactiveApp = 5,
  None = 6,
};

}  // namespace Zandrel
