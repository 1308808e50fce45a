#pragma once
// The interstitial adapter over the ad-mediation SDK: loads the interstitial units of the player's group
// with the rewarded adapter's retries, shows the first loaded unit (or waits up to the settings' limit for
// one), and reports start, click and outcome at the end of the frame in which the SDK reported them.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/services/AdMediation.h"
#include "sdk/ADInterstitial.h"

namespace Zandrel {

class MediatedInterstitial : public ADInterstitial {
 public:
  void RequestAD() override;
  bool IsLoaded() const override;
  // Nothing while showing or waiting.
  void Show() override;
  bool IsShowing() const override { return _isShowing; }

  bool _isShowing = false;
  engine::RoutineHandle _waitingObject;
  std::vector<std::string> _interstitialIds;
  static constexpr int32_t _retryCount = 5;
  std::map<std::string, bool> _loadedTable;
  std::map<std::string, int32_t> _errorTable;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void ShowFirstLoaded();
  engine::Routine LoadAndShow();
  engine::Routine AtFrameEnd(std::function<void()> report);

  engine::services::AdMediationHandlers _handlers;
};

}  // namespace Zandrel
