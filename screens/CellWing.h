#pragma once
// One cell of the rebirth screen's wing list: the wing's picture, its unlock level, lock and equipped
// marks, and the equip, unequip, select and buy buttons that the rebirth screen wires.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

class CellWing : public engine::Component {
 public:
  // The wing of the cell, 1..8 (0 is no wing in the player's data).
  int32_t _idx = 0;
  // The rebirth level from which the wing can be equipped.
  int32_t _needLv = 0;
  engine::Ref<engine::SceneObject> _goLock;
  engine::Ref<engine::SceneObject> _goEq;
  // The stat line of wing 8.
  engine::Ref<engine::SceneObject> _goWingStats;
  // One picture per wing; element i belongs to wing i + 1.
  std::vector<engine::Ref<engine::SceneObject>> _goIdx;
  engine::Ref<engine::ui::Button> _btnEq, _btnUnEq, _btnCell, _btnBuy;
  engine::Ref<engine::ui::Text> _txtNeedLv;
  engine::Ref<engine::ui::Text> _txtPrice;

  // The picture, "<color=orange>Lv.N</color>" with the unlock text, the lock below the unlock level, the
  // equipped mark; wing 8 shows its stat line.
  void Init();
  // The lock cover is up.
  bool IsLocked() const;
};
