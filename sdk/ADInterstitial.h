#pragma once
// Base of the interstitial adapters: a component on the ad service's object.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"

namespace Zandrel {

class ADInterstitial : public engine::Component {
 public:
  engine::DateTime _startTime;
  engine::DateTime _clickTime;
  engine::DateTime _closeTime;
  // (network name, UTC stamp)
  engine::Event<const std::string&, engine::DateTime> OnStartCallback;
  engine::Event<const std::string&, engine::DateTime> OnClickCallback;
  // (success, network name, UTC stamp)
  engine::Event<bool, const std::string&, engine::DateTime> OnResultCallback;

  virtual void RequestAD() {}
  virtual bool IsLoaded() const { return false; }
  virtual void Show() {}
  virtual bool IsShowing() const { return false; }

 protected:
  void Awake() override {}
  void OnDestroy() override {
    OnStartCallback.Clear();
    OnClickCallback.Clear();
    OnResultCallback.Clear();
  }
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace Zandrel
