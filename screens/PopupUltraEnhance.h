#pragma once
// The ultra-enhance panel of the item list: consumes unequipped copies of the selected item (same id and
// grade) for a chance of 100 − 0.5u percent to raise its ultra grade u by one, up to the server's cap
// "ultra_enhance_max"; at most "ultra_enhance_material_count" copies go into one attempt. The materials
// are used up whatever the outcome. It works on the owned item itself.
//
//   ultra->Init(item);  // u 1: "800294" with {0} = 99.5; a cell per spare copy under _tsCellRoot
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class SlotItem;
struct SSItemData;

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class PopupUltraEnhance : public engine::Component {
 public:
  using TextList = std::vector<engine::Ref<engine::ui::Text>>;

  std::shared_ptr<SSItemData> _itemData;
  engine::Ref<SlotItem> _infoCell;
  engine::Ref<SlotItem> _infoCellAfter;
  TextList _txtStatsList;
  TextList _txtStatsListAfter;
  engine::Ref<engine::ui::Text> probabilityText;
  // The attempt button's image: grey until enough materials are chosen (the look never blocks a tap).
  engine::Ref<engine::ui::Image> _imhEnhanceBtn;
  engine::Ref<engine::SceneObject> _goAfterRoot;
  engine::Ref<engine::SceneObject> _tsCellRoot;
  // Shown when no copy can serve as material.
  engine::Ref<engine::SceneObject> _goNotItem;
  engine::Ref<engine::SceneObject> successEffect;
  // The material cells shown, from the pool; the chosen ones in the order they were chosen.
  std::vector<engine::Ref<SlotItem>> _cells;
  std::vector<engine::Ref<SlotItem>> _selectCell;

  // Fades the panel in on the item and draws it.
  void Init(std::shared_ptr<SSItemData> item);
  void RefreshUI();
  void RefreshCells();
  void RefreshBtn();
  // Gives every material cell back to the pool and forgets the selection.
  void ClearList();
  // Chooses or drops a material; a choice past the limit first drops the latest chosen one.
  void OnClickCell(SlotItem* cell);
  // At the cap: toast 800299. No material: toast 800298. Else uses up the chosen materials and rolls.
  void OnClickLevelUp();
  // Refills the equipment list with the item selected and fades out.
  void Close();
  // The item in the cell (marks on) and its stat lines; for no item, the empty cell and empty labels.
  void ShowItemInfo(SlotItem* cell, const std::shared_ptr<SSItemData>& item,
                    std::span<const engine::Ref<engine::ui::Text>> texts);

  // The success chance in percent at ultra grade u.
  static double Chance(int32_t ultraGrade) { return 100.0 - 0.5 * ultraGrade; }

  // The panel's tree on panel (an in-canvas panel with its fade): "_infoCell", "_goAfterRoot/_infoCellAfter"
  // with nine stat labels each, "probabilityText", "_tsCellRoot", "_goNotItem", "successEffect",
  // "_btnEnhance" (its image is _imhEnhanceBtn) and "_btnClose", wired to the panel.
  static PopupUltraEnhance* Build(engine::SceneObject& panel);

 protected:
  bool WantsFrameCalls() const override { return false; }
};
