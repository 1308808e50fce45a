/*
 * Connects a shop row's buy button to its price check. A tap that can pay only raises
 * OnProcessPurchase; the tokens go when ConsumCurruncy is called, which does not check the balance
 * again.
 */
#include "screens/PeriodPopupListItem.h"

#include "data/player/MNData.h"
#include "engine/core/Debug.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "screens/PopupHalloweenEvent.h"

void PeriodPopupListItem::InitItem() {
  if (priceText) priceText->SetText(kelvaris::Util::GetThousandCommaText(eventCurrencyPrice));
  if (engine::ui::Button* button = buttonProcessPurchase.get()) {
    // Clearing first keeps a repeated InitItem from raising the purchase twice for one tap.
    button->onClick.Clear();
    const engine::Ref<PeriodPopupListItem> self(this);
    button->onClick.Add([self] {
      if (PeriodPopupListItem* row = self.get()) row->OnItemClicked();
    });
  }
}

bool PeriodPopupListItem::CanProcessPurchase() const {
  // Without player data nothing can be bought; a balance equal to the price is enough.
  const MNData* data = MNData::ins.get();
  return data && data->GetEventCurrency() >= eventCurrencyPrice;
}

void PeriodPopupListItem::OnItemClicked() {
  if (CanProcessPurchase()) {
    OnProcessPurchase.Invoke(index);
    return;
  }
  PopupHalloweenEvent* shop = PopupHalloweenEvent::ins.get();
  const MNData* data = MNData::ins.get();
  if (shop && data && data->GetBestWave() >= kelvaris::Util::DUNGEON_OPEN_STAGE) {
    shop->ShowDungeon();
    if (CvsInven* menu = CvsInven::ins.get()) menu->CloseEventPopup();
  }
  auto lang = LanguageManager::Instance();
  // A player sent to the event stage gets this message too, since the branch above does not
  // return.
  MNRes::ShowSimpleAleart(lang ? lang->GetText("local_333") : std::string());
}

void PeriodPopupListItem::ConsumCurruncy() {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("PeriodPopupListItem: no player data to spend " + std::to_string(eventCurrencyPrice) + " tokens");
    return;
  }
  data->UseEventCurrency(eventCurrencyPrice);
  // Saving comes after spending, so the stored record holds the reduced balance.
  data->SaveUserDataLocal();
}
