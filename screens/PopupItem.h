#pragma once
// The equipment screen of the menu canvas: the six slots of the current preset, the hero's stats, the
// storage and enhance-scroll counts, the set bonuses and a new-item dot per slot.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/routine/Routine.h"

namespace engine {
class SkeletonGraphic;
}

class ItemInfoList;
class SlotItem;
struct SSItemData;

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class PopupItem : public engine::Component {
 public:
  // The item screen while it exists.
  static inline engine::Ref<PopupItem> ins;

  std::array<engine::Ref<engine::ui::Button>, 6> _btnEqSlotList;
  // The cells shown on the slots, from the pool.
  std::vector<engine::Ref<SlotItem>> _eqSlotList;
  engine::Ref<ItemInfoList> _itemInfoList;
  // The new-item dot of each slot; dot 5 (second accessory) follows the accessory key.
  std::array<engine::Ref<engine::SceneObject>, 6> _goNewItemNoti;
  engine::Ref<engine::ui::Text> _txtStorage;
  engine::Ref<engine::ui::Text> _txtScrollCnt;
  engine::Ref<engine::ui::Text> _txtAtk, _txtAtkSpd, _txtMoveSpd, _txtHp, _txtCritical, _txtCriticalDmg, _txtMaxMana,
      _txtManaSpd, _txtHpSpd, _txtHpScale;
  // Six slots hold at most six set pieces: three lines.
  std::array<engine::Ref<engine::ui::Text>, 3> _txtSetItemDesc;
  engine::Ref<engine::SceneObject> _goNotDesc;
  engine::Ref<engine::SceneObject> _goDescScroll;

  // The hero-change panel this screen's close button closes first.
  engine::Ref<engine::SceneObject> _goHeroChange;
  engine::Ref<engine::SceneObject> _goHeroNoti;
  // The hero preview.
  engine::Ref<engine::SkeletonGraphic> _skeleton;

  // Opens the item list of the slot (0..5).
  void OnClickEqSlot(int32_t slot);
  // Closes the item list, else the hero-change panel (refreshing the preview), else this screen.
  void OnClickClosePanel();
  // The item list changed the owned items.
  void OnCallBackEqSlot() { RefreshSlot(); }
  // The slot buttons and the list's refresh, once; the builder calls it after setting the fields.
  void Wire();

  // Rebuilds the slots, the dots, the hero's stats and the set lines.
  void RefreshSlot();
  // Fills every slot of the preset with its strongest items, then rebuilds and saves the item record.
  void OnClickAutoEq();
  // The hero's stat summary, after the storage text.
  void RefreshStatsText();
  // The preview shows the current hero (skin "03" for hero 0, else "01") and restarts its animation.
  void RefreshHeroPreview();
  // The active set bonuses, or the placeholder without any.
  void RefreshSetItemDesc();

  // Writes the storage count and limit and the enhance-scroll count while the screen is active. The data
  // layer calls it at every item push.
  void RefreshStorageText();
  // An item of that type dropped: the open item list takes it in, then the slot dots.
  void ItemDropRefresh(int32_t itemDrop);
  // The slot dots from the "ITEM_NEW_NOTI_" preferences, then the menu's dots.
  void RefershNoti();

  // Calls of RefreshStorageText, active or not (the data layer's tests read it).
  int32_t storageTextRefreshCount = 0;
  // End-of-frame passes that made the set lines re-measure their height (fitters are recorded, not drawn).
  int32_t setLineRemeasureCount = 0;

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  // The hero-change panel: the scene's field, else the hero screen's own object.
  engine::SceneObject* HeroChangePanel() const;
  // While the screen is open: at the end of a frame that rewrote the set lines, each line's vertical
  // fitting goes off and back to the preferred size, once for all the rebuilds of that frame.
  engine::Routine RemeasureSetLines();

  bool wired_ = false;
  engine::RoutineHandle remeasure_;
  bool remeasurePending_ = false;
  // The cells' items for the close report, reused.
  std::vector<std::shared_ptr<SSItemData>> reportItems_;
};
