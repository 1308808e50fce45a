#pragma once
// The banner adapter over the ad-mediation SDK: one banner of the group's banner unit at the bottom
// centre, shown and hidden on request; a failed load is retried every 2 s of real time.
#include <string>

#include "engine/routine/Routine.h"
#include "engine/services/AdMediation.h"
#include "sdk/ADBanner.h"

namespace Zandrel {

class MediatedBanner : public ADBanner {
 public:
  static constexpr float kRetrySeconds = 2.0f;

  // Both arguments are ignored: the banner always sits at the bottom centre.
  void CreateBanner(BannerSize size, BannerPosition position) override;
  void CreateNativeBanner() override;
  void Show(bool show) override;
  void SetAdFree() override;

 protected:
  void OnDestroy() override;

 private:
  engine::Routine RetryLoad();
  engine::Routine ReportClick(std::string unit);

  engine::services::AdMediationHandlers _handlers;
};

}  // namespace Zandrel
