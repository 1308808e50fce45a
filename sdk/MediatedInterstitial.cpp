/*
 * Shows full-screen ads from a list of units and reports their start, click and result. SDK events
 * keep a loaded mark for each unit; Show uses the first loaded unit or starts a routine that
 * requests and waits. Reports are put off to the end of the frame, and once a show has ended or
 * failed to display, the result is reported before the next load is requested.
 */
#include "sdk/MediatedInterstitial.h"

#include <utility>

#include "engine/core/Time.h"
#include "engine/services/Services.h"
#include "engine/time/Clock.h"
#include "sdk/ADMediationInfo.h"
#include "sdk/MediatedUnits.h"

namespace Zandrel {

namespace {

using engine::services::AdMediation;

AdMediation& Sdk() { return engine::services::Services::Current().Get<AdMediation>(); }

}  // namespace

void MediatedInterstitial::Awake() {
  ADInterstitial::Awake();
  _handlers.Attach(engine::services::Services::Current().GetShared<AdMediation>());
  _handlers.Add(&AdMediation::InterstitialLoaded,
                [this](const std::string& unit) { MediatedUnits::OnLoaded(unit, _loadedTable, _errorTable); });
  _handlers.Add(&AdMediation::InterstitialLoadFailed, [this](const std::string& unit, int32_t) {
    MediatedUnits::OnLoadFailed(unit, _loadedTable, _errorTable, _retryCount,
                                [](const std::string& id) { Sdk().LoadInterstitial(id); });
  });
  _handlers.Add(&AdMediation::InterstitialHidden, [this](const std::string& unit) {
    // Events for units outside this adapter's table are ignored, here and in the handlers below.
    // The check comes before the write because writing by key could add the foreign unit.
    if (!MediatedUnits::IsListed(_loadedTable, unit)) return;
    _loadedTable[unit] = false;
    _isShowing = false;
    _closeTime = engine::Clocks::UtcNow();
    // Network name and time are captured now, so an event arriving before the frame ends cannot
    // change what this report says.
    StartRoutine(AtFrameEnd([this, network = MediatedUnits::NetworkName(unit), stamp = _closeTime] {
      OnResultCallback.Invoke(true, network, stamp);
      RequestAD();
    }));
  });
  _handlers.Add(&AdMediation::InterstitialClicked, [this](const std::string& unit) {
    if (!MediatedUnits::IsListed(_loadedTable, unit)) return;
    _clickTime = engine::Clocks::UtcNow();
    StartRoutine(AtFrameEnd([this, network = MediatedUnits::NetworkName(unit), stamp = _clickTime] {
      OnClickCallback.Invoke(network, stamp);
    }));
  });
  _handlers.Add(&AdMediation::InterstitialDisplayed, [this](const std::string& unit) {
    if (!MediatedUnits::IsListed(_loadedTable, unit)) return;
    // The ad is used up once displayed, so IsLoaded stops counting this unit until it loads again.
    _loadedTable[unit] = false;
    _isShowing = true;
    _startTime = engine::Clocks::UtcNow();
    StartRoutine(AtFrameEnd([this, network = MediatedUnits::NetworkName(unit), stamp = _startTime] {
      OnStartCallback.Invoke(network, stamp);
    }));
  });
  // A show that never displays ends as a failure, so the caller is not left waiting.
  _handlers.Add(&AdMediation::InterstitialDisplayFailed, [this](const std::string& unit, int32_t) {
    if (!MediatedUnits::IsListed(_loadedTable, unit)) return;
    _loadedTable[unit] = false;
    _closeTime = engine::Clocks::UtcNow();
    StartRoutine(AtFrameEnd([this, network = MediatedUnits::NetworkName(unit), stamp = _closeTime] {
      _isShowing = false;
      OnResultCallback.Invoke(false, network, stamp);
      RequestAD();
    }));
  });

  _interstitialIds = ADMediationInfo::Instance().GetInterstitialID();
  MediatedUnits::Reset(_interstitialIds, _loadedTable, _errorTable);
}

void MediatedInterstitial::OnDestroy() {
  ADInterstitial::OnDestroy();
  // The handlers capture this and must not fire after destruction.
  _handlers.Clear();
}

void MediatedInterstitial::RequestAD() {
  MediatedUnits::Request(_interstitialIds, _loadedTable, _errorTable,
                         [](const std::string& id) { Sdk().LoadInterstitial(id); });
}

bool MediatedInterstitial::IsLoaded() const {
  return MediatedUnits::FirstLoaded(_interstitialIds, _loadedTable) != nullptr;
}

void MediatedInterstitial::ShowFirstLoaded() {
  // Its loaded mark stays until the SDK reports the display.
  if (const std::string* unit = MediatedUnits::FirstLoaded(_interstitialIds, _loadedTable)) Sdk().ShowInterstitial(*unit);
}

void MediatedInterstitial::Show() {
  // A running wait already ends in a show, so a second call during it starts nothing more.
  if (_isShowing || _waitingObject.Running()) return;
  if (IsLoaded()) {
    ShowFirstLoaded();
    return;
  }
  _waitingObject = StartRoutine(LoadAndShow());
}

engine::Routine MediatedInterstitial::LoadAndShow() {
  RequestAD();
  const double limit = ADMediationInfo::Instance().GetLoadWaitingLimitTime();
  double elapsed = 0.0;
  // Unscaled time keeps the limit working while the game is paused. With a limit of 3 and frames
  // of 0.5 s, the loop gives up after six frames; a limit of 0 skips the wait.
  while (!IsLoaded() && elapsed < limit) {
    elapsed += engine::Time::unscaledDeltaTime();
    co_await engine::WaitForEndOfFrame{};
  }
  // Looks the unit up again, since the wait may have ended with an ad or by running out of time;
  // in the latter case nothing is shown.
  ShowFirstLoaded();
}

// The report is a by-value parameter, so its captures live in the coroutine frame until the frame
// ends. A coroutine lambda with captures would lose them once the lambda object was gone.
engine::Routine MediatedInterstitial::AtFrameEnd(std::function<void()> report) {
  co_await engine::WaitForEndOfFrame{};
  report();
}

}  // namespace Zandrel
