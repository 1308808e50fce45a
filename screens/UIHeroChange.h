#pragma once
// The hero screen: owned and offered heroes, hero change and hero purchases.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the hero cells, the change button and the hero offers
class UIHeroChange : public engine::Component {
 public:
  // The hero screen while it exists.
  static inline engine::Ref<UIHeroChange> ins;

  // A purchase result: the first-hero-purchase event, the blocker hidden, the screen redrawn.
  void OnCompleteIapRefresh(bool rst, std::string_view pid) {
    // pending: the event and the redraw
    iapRefreshes.push_back({rst, std::string(pid)});
  }

  // ---- Pending: what the call above was asked, recorded until the hero screen is built
  struct IapRefresh {
    bool rst = false;
    std::string pid;
  };
  std::vector<IapRefresh> iapRefreshes;

 protected:
  void Awake() override { ins = this; }
};
