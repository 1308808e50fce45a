/*
 * Sells a draw of equipment for jewels. OnClickBuy makes its checks before it touches the balance,
 * so each refusal leaves the player data as it was; only then does it pay, save, hand the draw to
 * the menu and close.
 */
#include "screens/PopupSetItemBuy.h"

#include <string>

#include "data/player/MNData.h"
#include "data/player/eGemConsumWhere.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "screens/SetItemPieces.h"

// The balance is written on opening only; a purchase closes the popup, so the next opening shows
// the new amount.
void PopupSetItemBuy::OnEnable() {
  const MNData* data = MNData::ins.get();
  if (auto* label = _txtJewel.get()) label->SetText(kelvaris::Util::GetThousandCommaText(data ? data->GetJewel() : 0));
}

void PopupSetItemBuy::OnClickBuy(int32_t cnt) {
  MNData* data = MNData::ins.get();
  CvsInven* menu = CvsInven::ins.get();
  // Without the menu nothing could be drawn: spend nothing.
  if (!data || !menu) {
    Debug::LogError("PopupSetItemBuy: no player data or menu; nothing bought");
    return;
  }
  if (cnt < 1) {
    Debug::LogError("PopupSetItemBuy: a draw of " + std::to_string(cnt) + " items; nothing bought");
    return;
  }
  if (data->IsMaxStorage()) {
    MNRes::ShowSimpleAleart(kelvaris::screens::LangText("local_299"));
    return;
  }
  // The price goes by size, not per item: 10 items cost 500, 11 cost 5000.
  const int32_t price = Price(cnt);
  if (data->GetJewel() < price) {
    MNRes::ShowSimpleAleart(kelvaris::screens::LangText("local_45"));
    return;
  }
  data->UseJewel(price, true, eGemConsumWhere::SetItemBuy);
  data->SaveUserDataLocal();
  menu->GetRandomItem(cnt, true);
  gameObject()->SetActive(false);
}
