/*
 * Sells a pack whose pet the player picks. The pick goes into a preference before the store is
 * asked, and the grant reads it from there, so the grant does not depend on the panel still being
 * there when the store answers. Meanwhile each frame steps the offer's timer and price labels.
 */
#include "screens/PopupPetPack.h"

#include <string>

#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "framework/LocalPrefsEx.h"
#include "framework/Util.h"
#include "screens/CellPetUI.h"
#include "screens/LobbyRequests.h"
#include "screens/OfferTimer.h"
#include "screens/PopupGetPet.h"
#include "screens/ScreenViews.h"

using kelvaris::Util;

namespace {

constexpr std::string_view kTimerKey = Util::PACK_TIMER_KEY_NAME_LIST[2];

}  // namespace

// Hands over the stored pick through the given reveal panel, or the shared one when none is given.
// False means there was no player data or no pick, and nothing has changed.
bool PopupPetPack::Grant(PopupGetPet* reveal) {
  MNData* data = MNData::ins.get();
  const int32_t petId = LocalPrefsEx::getInt(kChoiceKey, 0);
  if (!data || petId <= 0) {
    Debug::LogError("PopupPetPack: no pet was chosen for this purchase" +
                    std::string(data ? "" : " (no player data)") + "; nothing is granted");
    return false;
  }
  kelvaris::screens::EndTimedOffer(kTimerKey);
  // Cleared before the pet is handed over, so a second call for the same purchase reads 0 and
  // stops at the check above.
  LocalPrefsEx::setInt(kChoiceKey, 0);
  PopupGetPet* popup = reveal ? reveal : PopupGetPet::Instance.get();
  if (popup) {
    popup->InitWithSpecificIndex(petId);
  } else {
    // The pet is the purchase's; the reveal is only its showing.
    Debug::LogWarning("PopupPetPack: no pet reveal panel; pet " + std::to_string(petId) + " is granted unshown");
    MNData::PetPtr pet = data->GetPetData(petId);
    // Only a pet still at level 0 gains a level; one already owned keeps its level.
    if (pet && pet->lv <= 0) data->LevelUpPet(petId, 0);
    data->SaveUserPetDataLocal();
  }
  return true;
}

void PopupPetPack::OnEnable() {
  // Each opening starts without a pick, so buying straight away floats a message instead of using
  // an earlier choice.
  _selectCell = nullptr;
  MNData* data = MNData::ins.get();
  const engine::Ref<PopupPetPack> self(this);
  for (size_t i = 0; i < _cells.size(); ++i) {
    CellPetUI* cell = _cells[i].get();
    if (!cell) continue;
    if (data) cell->Init(data->GetPetData(static_cast<int32_t>(i) + 1));
    if (engine::ui::Button* button = cell->_btn.get()) {
      button->onClick.Clear();
      const engine::Ref<CellPetUI> ref(cell);
      button->onClick.Add([self, ref] {
        if (PopupPetPack* s = self.get()) s->OnClickCell(ref.get());
      });
    }
  }
}

void PopupPetPack::Update() {
  kelvaris::screens::StepTimedOffer(*gameObject(), kTimerKey, _txtTimer.get(), _txtPrice.get(),
                                    Util::kelvaris_petpack_100, shownSeconds_);
}

void PopupPetPack::OnClickCell(CellPetUI* cell) {
  // An owned pet cannot be chosen.
  if (!cell || (cell->_goEq && cell->_goEq->activeSelf())) return;
  if (CellPetUI* previous = _selectCell.get()) kelvaris::screens::Show(previous->_goSelect, false);
  _selectCell = cell;
  kelvaris::screens::Show(cell->_goSelect, true);
}

void PopupPetPack::OnClickBuy() {
  CellPetUI* cell = _selectCell.get();
  const MNData::PetPtr pet = cell ? cell->GetPetData() : nullptr;
  if (!pet) {
    kelvaris::screens::FloatText("local_291");
    return;
  }
  // Kept before the store is asked: the grant reads it, whatever the panel does meanwhile.
  LocalPrefsEx::setInt(kChoiceKey, pet->idx);
  const engine::Ref<PopupPetPack> self(this);
  kelvaris::screens::BuyProduct(std::string(Util::kelvaris_petpack_100), [self](bool rst, const std::string&) {
    // A failed purchase leaves the panel and the selection as they are; another press stores the
    // pick again.
    if (!rst) return;
    PopupPetPack* panel = self.get();
    // The panel may be gone by now; the pet is still granted, and a null reveal makes Grant look
    // for the shared one.
    Grant(panel ? panel->_popupPetGet.get() : nullptr);
    if (panel) {
      panel->_selectCell = nullptr;
      panel->gameObject()->SetActive(false);
    }
  });
}
