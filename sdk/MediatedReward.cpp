/*
 * Turns the SDK's rewarded-ad events into the start and result callbacks of ADReward. Awake
 * subscribes and fills the unit tables, RequestAD starts the loads, and Show uses up the first
 * loaded unit. From there the SDK's events lead: a reward or a failed display starts ReportResult,
 * and a close starts CloseStep, which lifts the blocker and loads again. _isShowing and
 * _waitingObject together decide whether Show is refused, and the keys of _loadedTable decide
 * whose events count.
 */
#include "sdk/MediatedReward.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/time/Clock.h"
#include "flow/CvsLoading.h"
#include "sdk/ADMediationInfo.h"
#include "sdk/MediatedUnits.h"

namespace Zandrel {

namespace {

engine::services::AdMediation& Sdk() { return engine::services::Services::Current().Get<engine::services::AdMediation>(); }

}  // namespace

void MediatedReward::Awake() {
  using engine::services::AdMediation;
  ADReward::Awake();
  _handlers.Attach(engine::services::Services::Current().GetShared<AdMediation>());
  _handlers.Add(&AdMediation::RewardedLoaded, [this](const std::string& unit) { OnLoaded(unit); });
  _handlers.Add(&AdMediation::RewardedLoadFailed,
                [this](const std::string& unit, int32_t code) { OnLoadFailed(unit, code); });
  _handlers.Add(&AdMediation::RewardedDisplayed, [this](const std::string& unit) { OnDisplayed(unit); });
  _handlers.Add(&AdMediation::RewardedClicked, [](const std::string&) {});
  _handlers.Add(&AdMediation::RewardedHidden, [this](const std::string& unit) { OnHidden(unit); });
  // The SDK's reward label and amount are not passed on: the outcome carries none.
  _handlers.Add(&AdMediation::RewardedReceived,
                [this](const std::string& unit, const engine::services::AdReward&) { OnReceived(unit); });
  _handlers.Add(&AdMediation::RewardedDisplayFailed,
                [this](const std::string& unit, int32_t) { OnDisplayFailed(unit); });

  _rewardIds = ADMediationInfo::Instance().GetRewardID();
  // Also enters each id as a key, which is what IsListed looks for; without this the adapter would
  // ignore the events of its own units.
  MediatedUnits::Reset(_rewardIds, _loadedTable, _errorTable);
}

void MediatedReward::OnDestroy() {
  ADReward::OnDestroy();
  // The handlers capture this, so they must not outlive the adapter.
  _handlers.Clear();
}

void MediatedReward::RequestAD() {
  // A unit whose load is still under way counts as not loaded and is asked again.
  MediatedUnits::Request(_rewardIds, _loadedTable, _errorTable, [](const std::string& id) { Sdk().LoadRewarded(id); });
}

bool MediatedReward::IsLoaded() const { return MediatedUnits::FirstLoaded(_rewardIds, _loadedTable) != nullptr; }

bool MediatedReward::Show() {
  if (_isShowing || _waitingObject.Running()) return false;
  const std::string* unit = MediatedUnits::FirstLoaded(_rewardIds, _loadedTable);
  if (!unit) {
    // The wait only loads and does not show, so the caller has to call Show again.
    _waitingObject = StartRoutine(LoadWait());
    return false;
  }
  const std::string id = *unit;
  Sdk().ShowRewarded(id);
  // A shown ad is spent; this lets the next RequestAD load the unit again.
  _loadedTable[id] = false;
  _startTime = engine::Clocks::UtcNow();
  OnStartCallback.Invoke(MediatedUnits::NetworkName(id), _startTime);
  _isShowing = true;
  return true;
}

engine::Routine MediatedReward::LoadWait() {
  RequestAD();
  double elapsed = 0.0;
  // Counts unscaled time, so a paused game does not prolong the wait. A load is noticed at the end
  // of its frame.
  while (!IsLoaded() && elapsed < kLoadWaitSeconds) {
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::WaitForEndOfFrame{};
  }
  // This request also clears the failure counts, so units that had used up their retries are tried
  // again. Its loads are not waited for.
  if (!IsLoaded()) RequestAD();
}

// Takes its arguments by value because the routine goes on after the event handler, and the
// strings it was given, are gone.
engine::Routine MediatedReward::ReportResult(bool success, std::string network, engine::DateTime stamp) {
  co_await engine::WaitForEndOfFrame{};
  // Cleared before the callback, so a listener may call Show again without being refused as busy.
  _isShowing = false;
  OnResultCallback.Invoke(success, std::string(), 0.0, network, stamp);
  // After a success the blocker and the reload are left to CloseStep; a failed display handles
  // both here.
  if (success) co_return;
  CvsLoading::SetActive(false);
  RequestAD();
}

engine::Routine MediatedReward::CloseStep() {
  // The first wait ends with the close's own frame: a close in frame 10 passes the ends of 10, 11
  // and 12, so the rest runs two frames later.
  for (int i = 0; i < 3; ++i) co_await engine::WaitForEndOfFrame{};
  CvsLoading::SetActive(false);
  // Also frees the adapter after a close without a reward, for which ReportResult does not run.
  _isShowing = false;
  RequestAD();
}

void MediatedReward::OnLoaded(const std::string& unit) { MediatedUnits::OnLoaded(unit, _loadedTable, _errorTable); }

void MediatedReward::OnLoadFailed(const std::string& unit, int32_t /*code*/) {
  // With a limit of 5, failures one to four each load again and the fifth stops, which makes five
  // loads per request.
  MediatedUnits::OnLoadFailed(unit, _loadedTable, _errorTable, _retryCount,
                              [](const std::string& id) { Sdk().LoadRewarded(id); });
}

void MediatedReward::OnDisplayed(const std::string& unit) {
  if (!MediatedUnits::IsListed(_loadedTable, unit)) return;
  CvsLoading::SetActive(false);
}

void MediatedReward::OnReceived(const std::string& unit) {
  if (!MediatedUnits::IsListed(_loadedTable, unit)) return;
  _loadedTable[unit] = false;
  // Stamped when the event arrives, although the report goes out at the frame's end.
  _closeTime = engine::Clocks::UtcNow();
  StartRoutine(ReportResult(true, MediatedUnits::NetworkName(unit), _closeTime));
}

void MediatedReward::OnDisplayFailed(const std::string& unit) {
  if (!MediatedUnits::IsListed(_loadedTable, unit)) return;
  _closeTime = engine::Clocks::UtcNow();
  StartRoutine(ReportResult(false, MediatedUnits::NetworkName(unit), _closeTime));
}

void MediatedReward::OnHidden(const std::string& unit) {
  if (!MediatedUnits::IsListed(_loadedTable, unit)) return;
  StartRoutine(CloseStep());
}

}  // namespace Zandrel
