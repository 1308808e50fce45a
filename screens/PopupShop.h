#pragma once
// The shop screen: store products, timed sales, free slots and gold packs.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the shop's cells, sales and purchases
class PopupShop : public engine::Component {
 public:
  // The shop while it exists.
  static inline engine::Ref<PopupShop> ins;

  // A purchase result: hides the blocker, hides one-time packs once bought, flies the jewels of the
  // jewel packs and re-lays the shop.
  void OnCompleteIapRefresh(bool rst, std::string_view pid) {
    // pending: the refresh itself
    iapRefreshes.push_back({rst, std::string(pid)});
  }
  // Shows the running timed sales and hero sales.
  void RefreshSaleCell() {
    // pending: the sale cells
    ++saleCellRefreshCount;
  }

  // ---- Pending: what the calls above were asked, recorded until the shop is built
  struct IapRefresh {
    bool rst = false;
    std::string pid;
  };
  std::vector<IapRefresh> iapRefreshes;
  int32_t saleCellRefreshCount = 0;

 protected:
  void Awake() override { ins = this; }
};
