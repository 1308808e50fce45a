#pragma once
// Base of the rewarded-video adapters: a component on the ad service's object. The service adds its
// handlers to the two reports.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/time/DateTime.h"

namespace Zandrel {

class ADReward : public engine::Component {
 public:
  // (network name, UTC stamp)
  engine::Event<const std::string&, engine::DateTime> OnStartCallback;
  // (success, item key, amount, network name, UTC stamp)
  engine::Event<bool, const std::string&, double, const std::string&, engine::DateTime> OnResultCallback;

  virtual void RequestAD() {}
  virtual bool Show() { return false; }
  virtual bool IsShowing() const { return false; }
  virtual std::string GetLastShownAdUid() const { return {}; }

 protected:
  void Awake() override {}
  void OnDestroy() override {
    OnStartCallback.Clear();
    OnResultCallback.Clear();
  }
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace Zandrel
