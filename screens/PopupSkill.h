#pragma once
// The skill screen of the menu canvas: one cell per skill row, the chosen skill's name, description,
// mana cost and buttons, and the slot chooser that equips an owned skill into one of the four slots of
// the current preset. The cells are made once, at creation, and only redrawn after that.
//
//   CvsInven::ins->OnClickBottomButton(CvsInven::kPanelSkill);  // opens it (the dot is cleared)
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CellSkill;
namespace engine {
class Transform;
}
namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

class PopupSkill : public engine::Component {
 public:
  static constexpr int32_t kSlotCount = 4;

  std::vector<engine::Ref<CellSkill>> _cellList;
  // The cells' template (a registered prefab path) and their parent.
  std::string_view _cellTemplate;
  engine::Ref<engine::Transform> _tsCellRoot;
  engine::Ref<CellSkill> _selectCell;
  engine::Ref<engine::ui::Text> _txtSkillName;
  engine::Ref<engine::ui::Text> _txtInfoDesc;
  engine::Ref<engine::ui::Text> _txtNeedMana;
  engine::Ref<engine::ui::Image> _imgInfoIcon;
  engine::Ref<engine::SceneObject> _manaRoot;
  engine::Ref<engine::SceneObject> _goEqBtn;
  engine::Ref<engine::SceneObject> _goUnEqBtn;
  engine::Ref<engine::SceneObject> _goGetBtn;
  // Shown in place of the get button for the dated event's skills.
  engine::Ref<engine::SceneObject> _goEventDesc;
  // The slot chooser and its four slot pictures (slot n at n - 1).
  engine::Ref<engine::SceneObject> _goEqSelectRoot;
  std::vector<engine::Ref<engine::ui::Image>> _imgSkillSlotList;
  // The equipped skills may have changed since the screen opened.
  bool _isChange = false;

  // Redraws every cell and marks the selected one again.
  void RefreshCells();
  // Selects the cell and shows its skill.
  void OnClickCell(CellSkill* cell);
  // Opens the slot chooser with the skills the slots hold now.
  void OnClickEq();
  // Unequips the selected skill and stores the skill record.
  void OnClickUnEq();
  // Equips the selected skill into slot eqIdx (1..4), replacing what was there, and stores the record.
  void OnClickEqSlot(int32_t eqIdx);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void RefreshDesc();
  void RefreshEventDesc();
  void ShowChooser(bool shown);
};
