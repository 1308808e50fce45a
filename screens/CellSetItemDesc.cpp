/*
 * Shows one item set with its pieces, locks and bonus texts, and equips the owned pieces on
 * request. Awake writes the texts that depend only on _skillIdx, so the index has to be set before
 * it runs; OnEnable redraws ownership every time the cell is enabled. RefreshPieces is the central
 * redraw and runs again after equipping. _isOpenDesc decides the description button's text and
 * arrow, so it must be updated before RefreshDescBtn reads it.
 */
#include "screens/CellSetItemDesc.h"

#include <algorithm>
#include <memory>
#include <string>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "engine/core/Debug.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/tween/UiShortcuts.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "screens/PopupSetItemCollection.h"
#include "screens/ScreenViews.h"
#include "screens/SetItemPieces.h"
#include "screens/SlotItem.h"

namespace {

using kelvaris::screens::kSetItemGrade;
using kelvaris::screens::LangText;

using kelvaris::screens::Write;

}  // namespace

void CellSetItemDesc::Awake() {
  Write(_txtTitle, "<color=orange>" + LangText("skillName_" + std::to_string(_skillIdx)) + "</color> " +
                         LangText("local_365"));
  Write(_txtSet2, kelvaris::screens::SetBonusText(_skillIdx, 0));
  Write(_txtSet4, kelvaris::screens::SetBonusText(_skillIdx, 1));
  Write(_txtSet6, kelvaris::screens::SetBonusText(_skillIdx, 2));
}

void CellSetItemDesc::OnEnable() { RefreshPieces(); }

void CellSetItemDesc::RefreshPieces() {
  // Counting restarts on each refresh; otherwise every enable would add the same pieces again.
  _haveCnt = 0;
  const kelvaris::Util::SetItemIndices* pieces = kelvaris::Util::GetSetItemIndexArray(_skillIdx);
  if (!pieces) {
    Debug::LogError("CellSetItemDesc: set skill " + std::to_string(_skillIdx) + " has no pieces; the cells stay empty");
  }
  MNData* data = MNData::ins.get();
  for (size_t i = 0; i < _cellList.size(); ++i) {
    SlotItem* cell = _cellList[i].get();
    if (!cell) continue;
    // Cells beyond the last piece are drawn empty, and so are all cells when the set is unknown.
    if (!pieces || i >= pieces->size()) {
      cell->Init(nullptr, false);
      continue;
    }
    const int32_t id = (*pieces)[i];
    cell->Init(kelvaris::screens::MakeSetPiece(id), false);
    // The handler captures nothing and looks up the menu at click time, so it does not depend on
    // this cell still existing.
    cell->OnClickCell = [](SlotItem* c) {
      if (CvsInven* menu = CvsInven::ins.get(); menu && c) menu->ShowSetItemDetail(c->GetItemData());
    };
    bool owned = false;
    if (data) {
      // The piece at index 5 unlocks only with two copies: one copy leaves it locked. Every other
      // piece needs a single copy.
      owned = i == kSecondAccessory ? data->GetHaveItemCnt(id, kSetItemGrade) >= 2 : data->IsHaveItem(id, kSetItemGrade);
    }
    if (auto* lock = cell->_goLock.get()) lock->SetActive(!owned);
    if (owned) ++_haveCnt;
  }
  if (auto* button = _goAutoEqBtn.get()) button->SetActive(_haveCnt > 0);
  RefreshDescBtn();
}

void CellSetItemDesc::RefreshDescBtn() {
  Write(_txtDescBtn, LangText(_isOpenDesc ? "local_354" : "local_355"));
  if (engine::Transform* arrow = _txArrow.get()) {
    engine::Vector3 scale = arrow->localScale();
    // A negative y scale turns the arrow upside down; x and z keep their values.
    scale.y = _isOpenDesc ? -1.0f : 1.0f;
    arrow->SetLocalScale(scale);
  }
}

void CellSetItemDesc::OnClickDescSwich() {
  if (_isOpenDesc) {
    CloseDesc(false);
  } else {
    OpenDesc();
  }
  // Comes last because both branches change _isOpenDesc, and neither OpenDesc nor CloseDesc
  // updates the button itself.
  RefreshDescBtn();
}

// Converts the button's screen centre to world space and compares its height with kLowButtonY: a y
// of -3 scrolls the collection, while exactly -2.3 does not.
void CellSetItemDesc::ScrollUpWhenLow() const {
  auto* rect = dynamic_cast<engine::RectTransform*>(_tsSwichBtn.get());
  engine::render::Camera* camera = engine::render::Camera::main();
  engine::Vector2 screen;
  if (!rect || !camera || !engine::ui::ScreenCenter(*rect, screen)) return;
  const float y = camera->ScreenToWorldPoint(engine::Vector3(screen.x, screen.y, 0.0f)).y;
  if (y >= kLowButtonY) return;
  if (PopupSetItemCollection* collection = PopupSetItemCollection::instance.get()) collection->ScrollUp();
}

void CellSetItemDesc::OpenDesc() {
  if (auto* root = _goDescRoot.get()) root->SetActive(true);
  ScrollUpWhenLow();
  engine::tween::SizeDeltaY(_rtDesc.get(), _openSizeY, kResizeTime);
  _isOpenDesc = true;
}

// The content is hidden at once while the frame is still shrinking. A caller other than the button
// handler has to call RefreshDescBtn itself.
void CellSetItemDesc::CloseDesc(bool init) {
  if (!init) ScrollUpWhenLow();
  engine::tween::SizeDeltaY(_rtDesc.get(), _closeSizeY, kResizeTime);
  if (auto* root = _goDescRoot.get()) root->SetActive(false);
  _isOpenDesc = false;
}

// The piece's index also selects the item type list to search. For each piece a free copy is
// found, the item in the target position is taken off, and the copy takes its place.
void CellSetItemDesc::OnClickAutoEq() {
  MNData* data = MNData::ins.get();
  const kelvaris::Util::SetItemIndices* pieces = kelvaris::Util::GetSetItemIndexArray(_skillIdx);
  if (!data || !pieces) {
    Debug::LogError("CellSetItemDesc: nothing to equip for set " + std::to_string(_skillIdx));
    return;
  }
  const int32_t preset = data->GetUserEqSlotIdx();
  int32_t equipped = 0;
  for (int32_t slot = 0; slot < static_cast<int32_t>(pieces->size()); ++slot) {
    auto& list = data->GetItemTypeList(slot);
    const int32_t id = (*pieces)[static_cast<size_t>(slot)];
    // Only a copy with position 0 on this preset is free, so a piece already worn without a spare
    // copy is skipped and not counted.
    auto found = std::find_if(list.begin(), list.end(), [&](const std::shared_ptr<SSItemData>& item) {
      return item && item->grade == kSetItemGrade && item->idx == id && item->GetEqIdx(preset) == 0;
    });
    if (found == list.end()) continue;
    ++equipped;
    // The second accessory sits in position 2; every other piece in its type's slot.
    const int32_t position = slot == kSecondAccessory ? 2 : 1;
    // The occupant is taken off before the new piece goes on, so the two do not share a position.
    // The found copy still has position 0 and cannot match here.
    for (const auto& item : list) {
      if (item && item->GetEqIdx(preset) == position) {
        item->SetEq(preset, 0);
        break;
      }
    }
    (*found)->isNew = 0;
    (*found)->SetEq(preset, position);
  }
  // One save after the loop covers all the changes; when nothing was equipped, neither the save
  // nor the change of panel happens.
  if (equipped > 0) {
    data->SaveUserItemDataLocal();
    if (CvsInven* menu = CvsInven::ins.get()) {
      menu->PopupAllClose();
      menu->OnClickBottomButton(CvsInven::kPanelItem);
    }
  }
  RefreshPieces();
}

void CellSetItemDesc::OnClickMovi() { kelvaris::screens::OpenSetItemVideo(_skillIdx); }
