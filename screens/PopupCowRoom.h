#pragma once
// The cow-room panel: a tower of floors, each with one set and one difficulty; the chosen floor (kept in
// "COW_ROOM_LAST_IDX") carries the description with the pieces and the Enter button.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

class CellTower;
class CowRoomDesc;
namespace engine {
class Transform;
}
namespace engine::ui {
class ScrollRect;
}

class PopupCowRoom : public engine::Component {
 public:
  static constexpr const char* kLastIdxKey = "COW_ROOM_LAST_IDX";
  // The drop multipliers cover four difficulties of five floors.
  static constexpr int32_t kMaxFloors = 20;
  static constexpr int32_t kFloorsPerDiff = 5;
  static constexpr float kScrollTime = 0.3f;

  static inline engine::Ref<PopupCowRoom> ins;

  engine::Ref<engine::Transform> _tsDescRoot;
  engine::Ref<CowRoomDesc> _cowRoomDesc;
  // From the top of the tower down.
  std::vector<engine::Ref<CellTower>> _cells;
  engine::Ref<engine::ui::ScrollRect> _scroll;

  // Fades the panel in from the opening level on; below it nothing.
  void PopupOpenCheck();
  void MoveScroll(int32_t floor);
  // Where MoveScroll scrolls for a floor.
  static float ScrollTarget(int32_t floor);

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  void BuildTower();
};
