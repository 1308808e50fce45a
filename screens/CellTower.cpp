/*
 * Fills one floor cell and turns a tap on it into the panel's chosen floor. Init keeps the three
 * values that a later tap hands on. The tap scrolls the room panel and moves its one description
 * under this cell; the description's Init then calls SetActiveDoor here, so the tap itself does
 * not touch the door.
 */
#include "screens/CellTower.h"

#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/ui/Text.h"
#include "framework/LocalPrefsEx.h"
#include "screens/CowRoomDesc.h"
#include "screens/PopupCowRoom.h"

void CellTower::Init(int32_t towerIdx, int32_t diff, int32_t skillIdx) {
  _towerIdx = towerIdx;
  _diff = diff;
  _skillIdx = skillIdx;
  if (auto* label = _txtIdx.get()) label->SetText(std::to_string(towerIdx + 1));
}

void CellTower::OnClickCell() {
  // Stored before the panel is looked up, so the choice is kept even when there is no panel to
  // show it.
  LocalPrefsEx::setInt(PopupCowRoom::kLastIdxKey, _towerIdx);
  PopupCowRoom* room = PopupCowRoom::ins.get();
  if (!room) {
    Debug::LogError("CellTower: no cow-room panel to show floor " + std::to_string(_towerIdx));
    return;
  }
  room->MoveScroll(_towerIdx);
  if (engine::Transform* desc = room->_tsDescRoot.get()) {
    desc->SetParent(transform());
    desc->SetLocalScale(engine::Vector3::one());
    desc->SetLocalPosition(engine::Vector3::zero());
  }
  if (CowRoomDesc* desc = room->_cowRoomDesc.get()) desc->Init(this, _skillIdx, _diff);
}

void CellTower::SetActiveDoor(bool open) {
  if (auto* door = _goOpen.get()) door->SetActive(open);
  if (auto* door = _goClose.get()) door->SetActive(!open);
}
