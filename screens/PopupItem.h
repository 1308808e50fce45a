#pragma once
// The equipment screen of the menu canvas: the six slots of the current preset, the hero's stats, the
// storage and enhance-scroll counts, the set bonuses and a new-item dot per slot.
#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class ItemInfoList;

namespace engine::ui {
class Text;
}

class PopupItem : public engine::Component {
 public:
  // The item screen while it exists.
  static inline engine::Ref<PopupItem> ins;

  engine::Ref<ItemInfoList> _itemInfoList;
  // The new-item dot of each slot; dot 5 (second accessory) follows the accessory key.
  std::array<engine::Ref<engine::SceneObject>, 6> _goNewItemNoti;
  engine::Ref<engine::ui::Text> _txtStorage;
  engine::Ref<engine::ui::Text> _txtScrollCnt;

  // Writes the storage count and limit and the enhance-scroll count while the screen is active. The data
  // layer calls it at every item push.
  void RefreshStorageText();
  // An item of that type dropped: the open item list takes it in, then the slot dots.
  void ItemDropRefresh(int32_t itemDrop);
  // The slot dots from the "ITEM_NEW_NOTI_" preferences, then the menu's dots.
  void RefershNoti();

  // Calls of RefreshStorageText, active or not (the data layer's tests read it).
  int32_t storageTextRefreshCount = 0;

 protected:
  void Awake() override { ins = this; }
};
