#pragma once
// The item list panel the equipment screen opens for one slot: the owned items that fit it, the selected
// item's stats beside the equipped one's, and the actions on the selected item.
#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

struct SSItemData;

// ---- Pending: the item list panel itself; these record what they were asked until it is built
class ItemInfoList : public engine::Component {
 public:
  // Raised after every change of the owned items and when the panel closes; the equipment screen rebuilds.
  engine::Event<> OnCallBackRefreshEqSlot;

  // Opens the list of a slot (0..5), for selling or not, with an item to select or none.
  void Init(int32_t slot, bool sell, std::shared_ptr<SSItemData> select) {
    // pending: the cells, the selection and the stat areas
    lastInitSlot = slot;
    lastInitSell = sell;
    lastInitSelect = std::move(select);
  }
  // An item of that type dropped in the field: the open list takes it in.
  void RefreshInGameDrop(int32_t itemType) {
    // pending: the open list's new cell
    lastInGameDropType = itemType;
  }

  int32_t lastInitSlot = -1;
  bool lastInitSell = false;
  std::shared_ptr<SSItemData> lastInitSelect;
  int32_t lastInGameDropType = -1;
};
