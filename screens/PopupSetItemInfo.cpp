/*
 * Fills the set-item panel from one item: the skill index worked out in Init picks the bonus texts
 * and stays stored for the video button.
 */
#include "screens/PopupSetItemInfo.h"

#include <utility>

#include "data/player/SSItemData.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "screens/ItemStatLines.h"
#include "screens/SetItemPieces.h"
#include "screens/SlotItem.h"
#include "ui_kit/UIFade.h"

void PopupSetItemInfo::Init(std::shared_ptr<SSItemData> item) {
  UIFade::SetActiveFx(*gameObject(), true);
  _baseItemData = std::move(item);
  if (!_baseItemData) return;
  _skillIdx = kelvaris::Util::GetSetItemSkillIndex(_baseItemData->idx);
  // Label n asks for bonus text n, so list order decides which bonus a label shows; an unset label
  // is skipped without shifting the others.
  for (size_t n = 0; n < _txtSetItemDesc.size(); ++n) {
    if (auto* label = _txtSetItemDesc[n].get()) {
      label->SetText(kelvaris::screens::SetBonusText(_skillIdx, static_cast<int32_t>(n)));
    }
  }
  if (SlotItem* cell = _infoCell.get()) cell->Init(_baseItemData, true);
  kelvaris::screens::WriteItemStatLines(*_baseItemData, _txtStats);
}

void PopupSetItemInfo::OnClickMovi() { kelvaris::screens::OpenSetItemVideo(_skillIdx); }
