#pragma once
// One floor of the cow-room tower: its number, difficulty and set, and the door that stands open while
// it is the chosen floor.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

namespace engine::ui {
class Text;
}

class CellTower : public engine::Component {
 public:
  int32_t _towerIdx = 0;
  int32_t _diff = 0;
  int32_t _skillIdx = 0;
  engine::Ref<engine::ui::Text> _txtIdx;
  engine::Ref<engine::SceneObject> _goClose;
  engine::Ref<engine::SceneObject> _goOpen;

  // The label shows the floor from 1.
  void Init(int32_t towerIdx, int32_t diff, int32_t skillIdx);
  // Chooses this floor: stored, scrolled to, the description moved under it and filled.
  void OnClickCell();
  void SetActiveDoor(bool open);
};
