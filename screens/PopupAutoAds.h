#pragma once
// The offer of ten minutes of automatic skill casting for a rewarded ad.
#include <cstdint>

#include "engine/core/Component.h"

class PopupAutoAds : public engine::Component {
 public:
  static constexpr int32_t kAutoSeconds = 600;
  static constexpr const char* kPlacement = "AUTO_SKILL";

  // The panel's watch button: the rewarded ad; on its reward "AUTO_ADS_TIME" 600 and auto skill on.
  void OnClickAds();

 protected:
  bool WantsFrameCalls() const override { return false; }
};
