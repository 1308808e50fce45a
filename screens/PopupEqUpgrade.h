#pragma once
// The enhance panel of the item list: spends scrolls on the selected item's enhance grade.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

struct SSItemData;

// pending: the enhance panel itself (its cells, costs, odds and results)
class PopupEqUpgrade : public engine::Component {
 public:
  // Opens the panel for the item.
  void Init(std::shared_ptr<SSItemData> item) {
    // pending: the fade-in, the remembered item and the redraw
    initItems.push_back(std::move(item));
  }

  // ---- Pending: what Init was asked, recorded until the panel is built
  std::vector<std::shared_ptr<SSItemData>> initItems;
};
