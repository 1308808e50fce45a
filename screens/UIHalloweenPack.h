#pragma once
// The dated event's store bundle: its event items for real money. An item already had is replaced by
// 2000 jewels. The grant runs only from the purchase's success.
//
//   UIHalloweenPack::GrantBundle(pack->_itemIndexList);  // the grant alone, without the panel
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class PopupHalloweenEvent;

namespace engine::ui {
class Text;
}

class UIHalloweenPack : public engine::Component {
 public:
  static constexpr const char* kProductId = "kelvaris_halloweenpack_100";
  static constexpr int32_t kJewelsInPlace = 2000;

  // The bundle's event items (scene).
  std::vector<int32_t> _itemIndexList;
  // Per bundle item: the mark of jewels given in its place, and the item's own mark.
  std::vector<engine::Ref<engine::SceneObject>> _goJewelList;
  std::vector<engine::Ref<engine::SceneObject>> _goPrdList;
  engine::Ref<PopupHalloweenEvent> _popupHalloween;
  engine::Ref<engine::ui::Text> _txtPrice;

  // Each item's mark while it is offered, else its jewel mark; the store's price when it has one.
  void RefreshCells();
  // The purchase, behind the loading blocker.
  void OnClickBuy();
  // The bundle's grant after a successful purchase, then both redraws.
  void OnCompleteHalloweenPackBuy();
  // Each item still offered is granted (no tokens spent), any other gives 2000 jewels with the user
  // record saved. shop lends its reveal panels; null takes the lobby's.
  static void GrantBundle(std::span<const int32_t> items, PopupHalloweenEvent* shop = nullptr);

 protected:
  void OnEnable() override { RefreshCells(); }
  bool WantsFrameCalls() const override { return false; }
};
