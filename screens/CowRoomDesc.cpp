/*
 * Describes the chosen cow-room floor and starts its stage. Init takes the floor from a CellTower,
 * moves the open door to it, fills the piece cells and prints the drop multiplier. The values it
 * stores are what OnClickEnter later hands to the stage controller. A tap on a piece runs through
 * the cell's callback to OnClickCell and on to the menu's set-item panel.
 */
#include "screens/CowRoomDesc.h"

#include <algorithm>
#include <string>

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "flow/MNGame.h"
#include "flow/eStageType.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "screens/CellTower.h"
#include "screens/CvsInven.h"
#include "screens/PopupCowRoom.h"
#include "screens/PopupSetItemInfo.h"
#include "screens/SetItemPieces.h"
#include "screens/SlotItem.h"
#include "ui_kit/UIFade.h"

void CowRoomDesc::Init(CellTower* cellTower, int32_t setItemSkillType, int32_t diff) {
  // The old door closes before the new one opens; in this order, choosing the same floor again
  // leaves its door open.
  if (CellTower* old = _cellTower.get()) old->SetActiveDoor(false);
  _cellTower = cellTower;
  if (cellTower) cellTower->SetActiveDoor(true);
  _setItemSkillType = setItemSkillType;
  _diff = diff;

  const kelvaris::Util::SetItemIndices* pieces = kelvaris::Util::GetSetItemIndexArray(setItemSkillType);
  if (!pieces) {
    Debug::LogError("CowRoomDesc: set skill " + std::to_string(setItemSkillType) + " has no pieces; the cells stay empty");
  }
  const engine::Ref<CowRoomDesc> self(this);
  for (size_t i = 0; i < _cellList.size(); ++i) {
    SlotItem* cell = _cellList[i].get();
    if (!cell) continue;
    // Cells beyond the set's pieces, or all of them for an unknown set, are given no item instead
    // of keeping the previous floor's piece.
    cell->Init(pieces && i < pieces->size() ? kelvaris::screens::MakeSetPiece((*pieces)[i]) : nullptr, false);
    cell->OnClickCell = [self](SlotItem* c) {
      if (CowRoomDesc* d = self.get()) d->OnClickCell(c);
    };
    if (auto* lock = cell->_goLock.get()) lock->SetActive(false);
  }

  // The tower has no floors past the last multiplier; a deeper one reads the last.
  if (diff < 0 || static_cast<size_t>(diff) >= _dropPer.size()) {
    Debug::LogError("CowRoomDesc: no drop multiplier for difficulty " + std::to_string(diff));
  }
  // Keeps the index within 0..3 for the four multipliers: difficulty 5 reads the last, 2.0, and -1
  // reads the first, 1.0.
  const size_t at = static_cast<size_t>(std::clamp<int32_t>(diff, 0, static_cast<int32_t>(_dropPer.size()) - 1));
  if (auto* label = _txtPercent.get()) {
    label->SetText(engine::text::Format(kelvaris::screens::LangText("local_364"), _dropPer[at]));
  }
}

void CowRoomDesc::OnClickCell(SlotItem* cell) {
  CvsInven* menu = CvsInven::ins.get();
  PopupSetItemInfo* info = menu ? menu->_popupSetItemInfo.get() : nullptr;
  if (!info || !cell) return;
  info->Init(cell->GetItemData());
}

void CowRoomDesc::OnClickEnter() {
  MNData* data = MNData::ins.get();
  MNGame* game = MNGame::ins.get();
  if (!data || !game) {
    Debug::LogError("CowRoomDesc: no player data or stage controller; the cow room stays closed");
    return;
  }
  // Exactly 240 items still get in and 241 do not; a full storage is refused at any count.
  if (data->GetStorageCnt() > kMaxItemsToEnter || data->IsMaxStorage()) {
    MNRes::ShowSimpleAleart(kelvaris::screens::LangText("local_299"));
    return;
  }
  // These fields must be set before InitStage, which is told only the stage type. Without a tower
  // cell the floor falls back to 0.
  game->_cowRoomSkillIdx = _setItemSkillType;
  game->_cowRoomDiff = _diff;
  game->_cowRoomIdx = _cellTower ? _cellTower->_towerIdx : 0;
  game->InitStage(eStageType::CowStage);
  if (CvsInven* menu = CvsInven::ins.get()) menu->PopupAllClose();
  if (PopupCowRoom* room = PopupCowRoom::ins.get()) UIFade::SetActiveFx(*room->gameObject(), false);
}
