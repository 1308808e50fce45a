#pragma once
// The relic screen of the menu canvas: one cell per relic (owned ones first), the selected relic's
// description and bonus lines, equip and unequip within the preset's relic slots, and one more slot
// for jewels.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class CellRelics;

namespace engine::ui {
class Button;
class ScrollRect;
class Text;
}  // namespace engine::ui

class PopupRelics : public engine::Component {
 public:
  static constexpr int32_t kSlotPrice = 1000;
  static constexpr int32_t kDamagePerLevel = 50;
  static constexpr int32_t kMaxHpPerLevel = 1000;
  static constexpr int32_t kQuestStep = 8;
  static constexpr int32_t kRelic17 = 17;
  static constexpr float kPulseScale = 1.4f;
  static constexpr float kPulseHalf = 0.2f;

  // Cell i shows relic i + 1.
  std::vector<engine::Ref<CellRelics>> _cellRelics;
  engine::Ref<CellRelics> _selectCell;
  // The description area's large cell.
  engine::Ref<CellRelics> _infoCell;
  engine::Ref<engine::ui::Button> _btnEq;
  engine::Ref<engine::ui::Button> _btnUnEq;
  engine::Ref<engine::ui::Text> _txtDesc;
  engine::Ref<engine::ui::Text> _txtAddStats;
  engine::Ref<engine::ui::Text> _txtMaxEqCnt;
  engine::Ref<engine::ui::ScrollRect> _scroll;
  // The get button; what it does is the scene's.
  engine::Ref<engine::SceneObject> _goGetBtn;
  // Set by OnClick17, never cleared: every later refresh selects relic 17.
  bool _isShow17 = false;

  // Redraws every cell (owned relics moved to the front in id order), re-selects and redraws the slot line.
  void RefreshCells();
  void OnClickCell(CellRelics* cell);
  // Equips the selected relic while a slot is free; then refreshes and pulses the slot line.
  void OnClickEq();
  void OnClickUnEq();
  // One more relic slot for 1000 jewels.
  void OnClickMaxCntBuy();
  // Opens the screen on relic 17.
  void OnClick17();

  // Binds the equip and unequip buttons (once; the builder calls it, creation too).
  void Wire();
  // The slot line's pulse tween id.
  const std::string& PulseId();

 protected:
  void Awake() override;
  void OnEnable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  void RefreshSlotLine();
  void Pulse();
  // Relics equipped in the current preset.
  int32_t UsedSlots() const;

  bool wired_ = false;
  std::string pulseId_;
};
