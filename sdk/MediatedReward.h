#pragma once
// The rewarded-video adapter over the ad-mediation SDK: loads every rewarded unit of the player's group,
// retries failed loads, shows the first loaded unit, and reports the start inside Show and each outcome
// at the end of the frame in which the SDK reported it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/routine/Routine.h"
#include "engine/services/AdMediation.h"
#include "engine/time/DateTime.h"
#include "sdk/ADReward.h"

namespace Zandrel {

class MediatedReward : public ADReward {
 public:
  // Real seconds a Show with nothing loaded waits for a load before asking once more.
  static constexpr double kLoadWaitSeconds = 2.0;

  // Resets every unit's failures and loads every unit without a loaded ad.
  void RequestAD() override;
  bool IsLoaded() const;
  // False while showing or waiting, and when nothing is loaded (that starts the load wait).
  bool Show() override;
  bool IsShowing() const override { return _isShowing; }
  std::string GetLastShownAdUid() const override { return {}; }

  bool _isShowing = false;
  engine::RoutineHandle _waitingObject;
  std::vector<std::string> _rewardIds;
  static constexpr int32_t _retryCount = 5;
  std::map<std::string, bool> _loadedTable;
  std::map<std::string, int32_t> _errorTable;
  engine::DateTime _startTime;
  engine::DateTime _closeTime;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Routine LoadWait();
  engine::Routine ReportResult(bool success, std::string network, engine::DateTime stamp);
  engine::Routine CloseStep();

  void OnLoaded(const std::string& unit);
  void OnLoadFailed(const std::string& unit, int32_t code);
  void OnDisplayed(const std::string& unit);
  void OnReceived(const std::string& unit);
  void OnDisplayFailed(const std::string& unit);
  void OnHidden(const std::string& unit);

  engine::services::AdMediationHandlers _handlers;
};

}  // namespace Zandrel
