#pragma once
// The description under the chosen cow-room floor: the six pieces that drop there, the difficulty's
// drop multiplier and the Enter button.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CellTower;
class SlotItem;
namespace engine::ui {
class Text;
}

class CowRoomDesc : public engine::Component {
 public:
  // Above this many owned items the stage is refused, as it is with a full storage.
  static constexpr int32_t kMaxItemsToEnter = 240;

  int32_t _setItemSkillType = 0;
  int32_t _diff = 0;
  std::vector<engine::Ref<SlotItem>> _cellList;
  std::array<float, 4> _dropPer{1.0f, 1.25f, 1.5f, 2.0f};
  engine::Ref<engine::ui::Text> _txtPercent;
  engine::Ref<CellTower> _cellTower;

  void Init(CellTower* cellTower, int32_t setItemSkillType, int32_t diff);
  // Opens the set-item detail panel on the piece.
  void OnClickCell(SlotItem* cell);
  // Starts the cow stage on the chosen floor.
  void OnClickEnter();
};
