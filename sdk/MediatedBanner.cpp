/*
 * Keeps a banner alive on the mediation SDK and passes clicks on to the game. Creating the banner
 * also subscribes to the SDK's events; a load failure waits and then goes through
 * CreateNativeBanner again, so retries continue until a load stops failing or the handlers are
 * cleared.
 */
#include "sdk/MediatedBanner.h"

#include "engine/services/Services.h"
#include "engine/time/Clock.h"
#include "sdk/ADMediationInfo.h"
#include "sdk/MediatedUnits.h"

namespace Zandrel {

namespace {

using engine::services::AdMediation;

AdMediation& Sdk() { return engine::services::Services::Current().Get<AdMediation>(); }

}  // namespace

void MediatedBanner::CreateBanner(BannerSize, BannerPosition) { CreateNativeBanner(); }

void MediatedBanner::CreateNativeBanner() {
  // Subscribed once for the adapter's life, however often the banner is created again.
  if (_handlers.Empty()) {
    // Without the guard above, a retry would add a second failure handler, and the next failure
    // would start two retries, then more.
    _handlers.Attach(engine::services::Services::Current().GetShared<AdMediation>());
    _handlers.Add(&AdMediation::BannerLoadFailed, [this](const std::string&, int32_t) { StartRoutine(RetryLoad()); });
    _handlers.Add(&AdMediation::BannerClicked, [this](const std::string& unit) { StartRoutine(ReportClick(unit)); });
  }
  Sdk().CreateBanner(ADMediationInfo::Instance().GetBannerID(), engine::services::AdBannerPlace::BottomCenter);
}

void MediatedBanner::Show(bool show) {
  const std::string unit = ADMediationInfo::Instance().GetBannerID();
  if (show) {
    Sdk().ShowBanner(unit);
  } else {
    Sdk().HideBanner(unit);
  }
}

void MediatedBanner::SetAdFree() { Sdk().HideBanner(ADMediationInfo::Instance().GetBannerID()); }

engine::Routine MediatedBanner::RetryLoad() {
  co_await engine::WaitForSecondsRealtime{kRetrySeconds};
  CreateNativeBanner();
}

// The unit is taken by value because a coroutine can outlive the string its caller passed.
engine::Routine MediatedBanner::ReportClick(std::string unit) {
  _clickTime = engine::Clocks::UtcNow();
  OnClickCallback.Invoke(MediatedUnits::NetworkName(unit), _clickTime);
  co_await engine::NextFrame{};
}

void MediatedBanner::OnDestroy() {
  // The handlers capture this, so they must go before the object does.
  _handlers.Clear();
  OnClickCallback.Clear();
}

}  // namespace Zandrel
