/*
 * Sells cards for one chosen skill and keeps the choice outside the panel until the store answers.
 * A cell tap sets the selection, OnClickBuy writes it to a preference, and a successful purchase
 * runs Grant, which reads only that preference and the player data. The grant therefore works even
 * if the panel has closed or its selection has changed.
 */
#include "screens/PopupSkillPack.h"

#include <memory>
#include <string>

#include "data/player/MNData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/CellSkillUI.h"
#include "screens/CvsInven.h"
#include "screens/LobbyRequests.h"
#include "screens/OfferTimer.h"
#include "screens/ScreenViews.h"

using kelvaris::Util;

namespace {

constexpr std::string_view kTimerKey = Util::PACK_TIMER_KEY_NAME_LIST[3];

}  // namespace

bool PopupSkillPack::Grant() {
  MNData* data = MNData::ins.get();
  // 0 means no choice, so the types are stored one higher: type 0 is kept as 1 and read back as 0.
  const int32_t stored = LocalPrefsEx::getInt(kChoiceKey, 0);
  if (!data || stored <= 0) {
    Debug::LogError("PopupSkillPack: no skill was chosen for this purchase" +
                    std::string(data ? "" : " (no player data)") + "; nothing is granted");
    return false;
  }
  const auto type = static_cast<eSkillType>(stored - 1);
  kelvaris::screens::EndTimedOffer(kTimerKey);
  // Cleared before the cards are added, so a second call without a new purchase tap finds 0 and
  // grants nothing.
  LocalPrefsEx::setInt(kChoiceKey, 0);
  std::shared_ptr<SSSkillData> entry = data->GetSkillData(type);
  // The menu gets a copy made before AddSkillCnt, so the addition does not alter the entry being
  // shown. With no menu or no entry just the display is skipped.
  if (CvsInven* menu = CvsInven::ins.get(); menu && entry) {
    menu->GetSkill({std::make_shared<SSSkillData>(*entry)}, {kCards});
  }
  data->AddSkillCnt(type, kCards);
  data->SaveUserSkillDataLocal();
  return true;
}

void PopupSkillPack::OnEnable() {
  // Each opening starts without a selection, so buying needs a fresh tap.
  _selectCell = nullptr;
  auto spec = SpecDataManager::Instance();
  const engine::Ref<PopupSkillPack> self(this);
  size_t shown = 0;
  if (spec) {
    for (const auto& row : spec->Skill()) {
      // Skipped rows use up no cell, so the offered skills fill the cells without gaps.
      if (!row || row->id > kMaxRowId || shown >= _cells.size()) continue;
      CellSkillUI* cell = _cells[shown++].get();
      if (!cell) continue;
      cell->Init(row);
      if (engine::ui::Button* button = cell->_btn.get()) {
        // This runs at each opening; without clearing, the handlers would pile up on the button.
        button->onClick.Clear();
        const engine::Ref<CellSkillUI> ref(cell);
        button->onClick.Add([self, ref] {
          if (PopupSkillPack* s = self.get()) s->OnClickCell(ref.get());
        });
      }
    }
  }
  // Starts at the first unused cell: 15 rows over 18 cells hide cells 15 to 17. Without spec data
  // it hides them from 0 on.
  for (size_t i = shown; i < _cells.size(); ++i) {
    if (CellSkillUI* cell = _cells[i].get()) cell->gameObject()->SetActive(false);
  }
}

void PopupSkillPack::Update() {
  kelvaris::screens::StepTimedOffer(*gameObject(), kTimerKey, _txtTimer.get(), _txtPrice.get(),
                                    Util::kelvaris_skillpack_100, shownSeconds_);
}

void PopupSkillPack::OnClickCell(CellSkillUI* cell) {
  if (!cell) return;
  // The old mark goes off first, so tapping the same cell twice leaves it marked.
  if (CellSkillUI* previous = _selectCell.get()) kelvaris::screens::Show(previous->_goSelect, false);
  _selectCell = cell;
  kelvaris::screens::Show(cell->_goSelect, true);
}

void PopupSkillPack::OnClickBuy() {
  CellSkillUI* cell = _selectCell.get();
  if (!cell || !cell->_specSkillData) {
    kelvaris::screens::FloatText("local_293");
    return;
  }
  // Kept before the store is asked: the grant reads it, whatever the panel does meanwhile.
  LocalPrefsEx::setInt(kChoiceKey, static_cast<int32_t>(cell->_specSkillData->skillType) + 1);
  // Only closing the panel depends on this reference. A failed purchase returns early, leaving the
  // panel open and the stored choice to be overwritten by the next attempt.
  const engine::Ref<PopupSkillPack> self(this);
  kelvaris::screens::BuyProduct(std::string(Util::kelvaris_skillpack_100), [self](bool rst, const std::string&) {
    if (!rst) return;
    Grant();
    if (PopupSkillPack* panel = self.get()) {
      panel->_selectCell = nullptr;
      panel->gameObject()->SetActive(false);
    }
  });
}
