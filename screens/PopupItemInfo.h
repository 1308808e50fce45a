#pragma once
// The detail panel of one item offered elsewhere: the item's cell and stat lines with its price in total
// PvP points, and either a Buy button that pays for a copy of it (the PvP shop) or an OK button (a
// view-only offer). The lobby places it on the reward popups' canvas as "PopupItemInfo".
//
//   info->Init(offer, false);  // the Buy variant; "10,000P", red while the points fall short
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class PopupPVP;
class PopupPvpShop;
class SlotItem;
struct SSItemData;

namespace engine::ui {
class Text;
}

class PopupItemInfo : public engine::Component {
 public:
  std::shared_ptr<SSItemData> _itemData;
  engine::Ref<SlotItem> _infoCell;
  std::vector<engine::Ref<engine::ui::Text>> _txtStatsList;
  engine::Ref<engine::ui::Text> _txtPrice;
  engine::Ref<engine::SceneObject> _goBtnBuy;
  engine::Ref<engine::SceneObject> _goBtnOk;
  // The screens whose point labels a purchase refreshes; either may be absent.
  engine::Ref<PopupPvpShop> _popupPvpShop;
  engine::Ref<PopupPVP> _popupPvp;

  // Opens the panel on the item: Buy unless justView, OK when justView; the price in both.
  void Init(std::shared_ptr<SSItemData> item, bool justView);
  // Full storage: the floating message "local_299". Too few points: nothing. Otherwise pays the
  // price for an unequipped new copy of the item, saves, closes the panel and refreshes the labels.
  void OnClickBuy();
  // Draws the item in the info cell (marks on) and writes its stat lines; nothing for no item.
  void ShowItemInfo(std::shared_ptr<SSItemData> item, std::span<const engine::Ref<engine::ui::Text>> texts);
  void RefreshPoint();
};
