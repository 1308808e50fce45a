/*
 * Shows which bundle items are still to be had, starts the store purchase and hands out the
 * contents. Both purchase outcomes, panel alive or gone, end in GrantBundle, which needs only the
 * item list and the player data.
 */
#include "screens/UIHalloweenPack.h"

#include <utility>

#include "data/player/MNData.h"
#include "data/player/eGemConsumWhere.h"
#include "engine/core/Debug.h"
#include "engine/ui/Text.h"
#include "framework/Util.h"
#include "screens/LobbyRequests.h"
#include "screens/PopupHalloweenEvent.h"

void UIHalloweenPack::RefreshCells() {
  for (size_t i = 0; i < _itemIndexList.size(); ++i) {
    const bool offered = PopupHalloweenEvent::IsValidItem(_itemIndexList[i]);
    // The mark lists are filled separately from the item list and may be shorter, so each index is
    // checked.
    if (i < _goPrdList.size() && _goPrdList[i]) _goPrdList[i]->SetActive(offered);
    if (i < _goJewelList.size() && _goJewelList[i]) _goJewelList[i]->SetActive(!offered);
  }
  if (engine::ui::Text* price = _txtPrice.get()) {
    std::string text = kelvaris::Util::GetInAppPriceStr(kProductId);
    if (!text.empty()) price->SetText(std::move(text));
  }
}

void UIHalloweenPack::OnClickBuy() {
  // The answer comes later, so the callback keeps a Ref it can test and its own copy of the items.
  const engine::Ref<UIHalloweenPack> self(this);
  kelvaris::screens::BuyProduct(
      kProductId,
      [self, items = _itemIndexList](bool ok, const std::string&) {
        if (!ok) return;
        if (UIHalloweenPack* pack = self.get()) {
          pack->OnCompleteHalloweenPackBuy();
        } else {
          // The panel went away while the store answered; the bundle is the player's all the same.
          GrantBundle(items);
        }
      },
      false);
}

void UIHalloweenPack::OnCompleteHalloweenPackBuy() {
  GrantBundle(_itemIndexList, _popupHalloween.get());
  RefreshCells();
  if (PopupHalloweenEvent* shop = _popupHalloween.get()) shop->UpdateItems();
}

void UIHalloweenPack::GrantBundle(std::span<const int32_t> items, PopupHalloweenEvent* shop) {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("UIHalloweenPack: no player data to grant the event bundle to");
    return;
  }
  for (int32_t item : items) {
    // A grant that fails falls through to the jewels as well. With three items of which one is
    // granted, the player gets that item and 2 x 2000 = 4000 jewels.
    if (PopupHalloweenEvent::IsValidItem(item) && PopupHalloweenEvent::GrantItem(item, shop)) continue;
    data->AddJewel(kJewelsInPlace, true, eGemConsumWhere::NONE);
    data->SaveUserDataLocal();
  }
}
