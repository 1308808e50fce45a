#pragma once
// The item screen of the menu canvas: item lists per type, storage text, enhancement and selling.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// pending: the item lists, storage text and new-item marks
class PopupItem : public engine::Component {
 public:
  // The item screen while it exists.
  static inline engine::Ref<PopupItem> ins;

  // Writes the storage count and limit and the enhance-scroll count while the screen is active.
  void RefreshStorageText() {
    // pending: the storage and scroll texts
    ++storageTextRefreshCount;
  }
  // An item of that type dropped: refreshes the drop view and the new-item marks.
  void ItemDropRefresh(int32_t itemDrop) {
    // pending: the drop view and the marks
    lastDropType = itemDrop;
  }

  // ---- Pending: what the calls above were asked, recorded until the item screen is built
  int32_t storageTextRefreshCount = 0;
  int32_t lastDropType = -1;

 protected:
  void Awake() override { ins = this; }
};
