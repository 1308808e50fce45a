#pragma once
// The item list panel the equipment screen opens for one slot: the owned items that fit it, the selected
// item's stats beside the equipped one's, and the actions on the selected item (equip, unequip, sell,
// sell by grade, enhance, ultra-enhance, the set collection). Every change saves the item record at once
// and raises OnCallBackRefreshEqSlot.
//
//   list->Init(5, false, nullptr);  // the second accessory slot: accessories, minus the one in slot 4
#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"

class PopupEqAllSell;
class PopupEqUpgrade;
class PopupQuestion;
class PopupSetItemCollection;
class PopupUltraEnhance;
class SlotItem;
struct SSItemData;

namespace engine {
class RectTransform;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

class ItemInfoList : public engine::Component {
 public:
  using TextList = std::vector<engine::Ref<engine::ui::Text>>;

  ItemInfoList();

  // The listed equipment type 0..4; the second accessory slot lists type 4.
  int32_t _itemType = 0;
  // Opened for the second accessory slot (5).
  bool _isRing2 = false;
  // The panel's rectangle, found at creation; its height opens and closes the comparison area.
  engine::Ref<engine::RectTransform> _rt;
  // Parent of the item cells.
  engine::Ref<engine::SceneObject> _tsCellRoot;
  // The cells shown, from the pool.
  std::vector<engine::Ref<SlotItem>> _slotItemList;
  engine::Ref<SlotItem> _selectCell;
  // The big cell of the selected item; the equipped item's cell in the comparison area.
  engine::Ref<SlotItem> _infoCell;
  engine::Ref<SlotItem> _eqCell;
  TextList _txtStatsList;
  TextList _txtEqStatsList;
  // Red while the scrolls do not cover the selected item's next enhance.
  engine::Ref<engine::ui::Text> _txtEnhanceBtn;
  engine::Ref<engine::SceneObject> _goEqInfoRoot;
  // Panel heights without and with the comparison area.
  float _closeSizeY = 0.0f;
  float _openSizeY = 0.0f;
  // Placeholders showing the listed type's empty-slot icon.
  std::vector<engine::Ref<engine::ui::Image>> _imgSlotIconList;
  engine::Ref<engine::ui::Button> _btnEq, _btnUnEq, _btnSell, _btnEnhance;
  engine::Ref<PopupQuestion> _popupEqQuestion;
  engine::Ref<PopupEqAllSell> _popupEqAllSell;
  engine::Ref<PopupEqUpgrade> _popupUpgrade;
  engine::Ref<PopupUltraEnhance> _popupUltraEnhance;
  engine::Ref<PopupSetItemCollection> _popupSetItemColl;
  // The stat area's set-item view and plain view: index 0 the selected item, 1 the equipped one.
  std::array<engine::Ref<engine::SceneObject>, 2> _goViewSetItem;
  std::array<engine::Ref<engine::SceneObject>, 2> _goNotSetItem;

  // Raised after every change of the owned items and when the panel closes; the equipment screen rebuilds.
  engine::Event<> OnCallBackRefreshEqSlot;

  // Fills the panel for a slot (0..5), then stores the item record: for selling, the last cell is selected;
  // else select, when listed, wins.
  void Init(int32_t slot, bool sell, std::shared_ptr<SSItemData> select);
  // Fills the panel again for the slot it shows, not for selling.
  void RefreshUI(std::shared_ptr<SSItemData> select);
  // An item of that type dropped: an open list of that type fills again, keeping its selection.
  void RefreshInGameDrop(int32_t itemType);
  // The stat area of an item into labels (_txtStatsList or _txtEqStatsList); nothing for no item.
  void ShowItemInfo(const std::shared_ptr<SSItemData>& item, const TextList& labels);
  // Opens or closes the comparison area; the panel's height follows in 0.13 s.
  void SetActiveEqInfo(bool active);

  void OnClickEq();
  void OnClickUnEq();
  // Cheap unequipped items (grade below 3) sell at once; the others ask first.
  void OnClickSell();
  // Sells the selected item: its price credited now, the coins only animate.
  void Sell();
  // Sells every listed item of a checked grade that no preset equips.
  void AllSell();
  void OnClickEnhance();
  void OnClickUltraEnhance();
  // The set collection at the set of the equipped item (idx not 0) or of the shown one (idx 0).
  void OnClickSetItemCollection(int32_t idx);
  void OnClickCell(SlotItem* cell);

  // The buttons, the confirmation and the sell-all button, once; the builder calls it after setting the
  // fields.
  void Wire();

  static constexpr float kEqInfoTweenDuration = 0.13f;

 protected:
  void Awake() override;
  void OnDisable() override;

 private:
  // The slot the panel shows.
  int32_t Slot() const { return _isRing2 ? 5 : _itemType; }
  SSItemData* Selected() const;
  void ColorEnhanceButton();
  // Gives every cell back to the pool.
  void ReleaseCells();
  void Raise() { OnCallBackRefreshEqSlot.Invoke(); }
  // Where the sale's coins fly from.
  engine::Vector3 SellButtonPosition() const;

  bool wired_ = false;
  engine::tween::Tween eqInfoTween_;
  // The fill's ordering, reused so a fill allocates nothing once it has grown.
  std::vector<std::pair<std::shared_ptr<SSItemData>, size_t>> order_;
  // The sell-all's copy of the owned list, reused.
  std::vector<std::shared_ptr<SSItemData>> sellCopy_;
};
