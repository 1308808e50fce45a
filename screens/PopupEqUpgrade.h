#pragma once
// The enhance panel of the item list: spends enhance scrolls to raise the selected item's enhance grade
// by one (it never fails) up to the cap, or takes back every scroll spent on it and resets the grade.
// It works on the owned item itself; each change saves the user record (the scrolls) and the item record
// in the same frame.
//
//   upgrade->Init(item);  // grade 9: "local_352\n<color=red>12</color>/50", after-column at grade 10
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class SlotItem;
struct SSItemData;

namespace engine::ui {
class Text;
}

class PopupEqUpgrade : public engine::Component {
 public:
  using TextList = std::vector<engine::Ref<engine::ui::Text>>;

  std::shared_ptr<SSItemData> _itemData;
  // The item now and after the next enhancement.
  engine::Ref<SlotItem> _infoCell;
  engine::Ref<SlotItem> _infoCellAfter;
  TextList _txtStatsList;
  TextList _txtStatsListAfter;
  engine::Ref<engine::ui::Text> _txtEnhanceBtn;
  engine::Ref<engine::ui::Text> _txtOutBtn;
  engine::Ref<engine::SceneObject> _goUpgradeBtn;
  engine::Ref<engine::SceneObject> _goAfterRoot;
  engine::Ref<engine::SceneObject> _goMaxUpgrade;

  // Fades the panel in on the item and draws it.
  void Init(std::shared_ptr<SSItemData> item);
  void RefreshUI();
  void RefreshScrollOutUI();
  // Too few scrolls: nothing (the red count says why). Else spends 5g + 5 and raises the grade by one.
  void OnClickLevelUp();
  // Nothing at grade 0; else gives back 5g(g + 1)/2 scrolls and resets the grade to 0, unasked.
  void OnClickScrollOut();
  // Refills the equipment list with the item selected and fades out.
  void Close();
  // The item in the cell (marks on) and its stat lines; nothing for no item.
  void ShowItemInfo(SlotItem* cell, const std::shared_ptr<SSItemData>& item,
                    std::span<const engine::Ref<engine::ui::Text>> texts);

  // The scrolls spent to reach grade g from 0, level by level.
  static int32_t SpentScrolls(int32_t grade);

  // The panel's tree on panel (an in-canvas panel with its fade): the two cells with nine stat labels
  // each ("_infoCell", "_goAfterRoot/_infoCellAfter"), "_goUpgradeBtn", "_btnScrollOut", "_goMaxUpgrade"
  // and "_btnClose", wired to the panel.
  static PopupEqUpgrade* Build(engine::SceneObject& panel);

 protected:
  bool WantsFrameCalls() const override { return false; }

 private:
  // Recomputes the item's stats, saves both records and redraws.
  void Apply();
};
