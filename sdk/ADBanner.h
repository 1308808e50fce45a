#pragma once
// Base of the banner adapters: a component on the ad service's object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"
#include "sdk/BannerPosition.h"
#include "sdk/BannerSize.h"

namespace Zandrel {

class ADBanner : public engine::Component {
 public:
  engine::DateTime _clickTime;
  // (network name, UTC stamp)
  engine::Event<const std::string&, engine::DateTime> OnClickCallback;

  virtual void CreateBanner(BannerSize /*size*/, BannerPosition /*position*/) {}
  virtual void CreateNativeBanner() {}
  virtual void SetPosition(BannerPosition /*position*/) {}
  virtual void Show(bool /*show*/) {}
  virtual void SetAdFree() {}
  virtual void RequestAD() {}

 protected:
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace Zandrel
