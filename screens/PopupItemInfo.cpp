/*
 * Shows one offered item with its price and sells a copy of it for PvP points. Init keeps the
 * offer and fades the panel in; OnClickBuy works on that kept offer, takes the price, puts the
 * copy into the player data and saves. The kept pointer doubles as the "may still buy" flag: a
 * purchase clears it, so Init has to run again before the next one.
 */
#include "screens/PopupItemInfo.h"

#include <string>
#include <utility>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/math/Color.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "framework/MNRes.h"
#include "framework/Util.h"
#include "online/PopupPVP.h"
#include "online/PopupPvpShop.h"
#include "screens/ItemStatLines.h"
#include "screens/SlotItem.h"
#include "ui_kit/UIFade.h"

namespace {

constexpr int32_t kPrice = kelvaris::Util::PVP_SHOP_ITEM_PRICE;

// Counts as zero points without player data, which turns the price red.
int32_t TotalPoints() {
  const MNData* data = MNData::ins.get();
  return data ? data->GetTotalPvpPoint() : 0;
}

}  // namespace

void PopupItemInfo::Init(std::shared_ptr<SSItemData> item, bool justView) {
  if (_goBtnBuy) _goBtnBuy->SetActive(!justView);
  if (_goBtnOk) _goBtnOk->SetActive(justView);
  _itemData = std::move(item);
  UIFade::SetActiveFx(*gameObject(), true);
  ShowItemInfo(_itemData, _txtStatsList);
  if (auto* price = _txtPrice.get()) {
    price->SetText(kelvaris::Util::GetThousandCommaText(kPrice) + "P");
    // Coloured once per opening; 9999 points against a price of 10000 is red, exactly 10000 is
    // white.
    price->SetColor(TotalPoints() < kPrice ? engine::Color::red() : engine::Color::white());
  }
}

void PopupItemInfo::ShowItemInfo(std::shared_ptr<SSItemData> item,
                                 std::span<const engine::Ref<engine::ui::Text>> texts) {
  if (!item) return;
  if (auto* cell = _infoCell.get()) cell->Init(item, true);
  kelvaris::screens::WriteItemStatLines(*item, texts);
}

void PopupItemInfo::OnClickBuy() {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("PopupItemInfo: no player data to buy with");
    return;
  }
  // Checked before storage and points, so a repeated tap gives no message either.
  if (!_itemData) {
    // Already bought from this opening (the panel is fading out), or never opened on an item.
    Debug::LogWarning("PopupItemInfo: Buy without an item shown; nothing bought");
    return;
  }
  // The refusals all come before the first change, so a refused tap leaves points and items as
  // they were.
  if (data->IsMaxStorage()) {
    auto language = LanguageManager::Instance();
    MNRes::ShowSimpleAleart(language ? language->GetText("local_299") : std::string(), 0.0f, 0.0f);
    return;
  }
  // The red price tells the player why.
  if (data->GetTotalPvpPoint() < kPrice) return;

  data->AddTotalPvpPoint(-kPrice);
  // A separate object, because clearing the equip list on a shared one would unequip the offer
  // too.
  auto copy = std::make_shared<SSItemData>();
  copy->CopyFrom(*_itemData);
  // A bought item starts unequipped in every preset, whatever the offered one carries.
  copy->eqList.clear();
  if (auto spec = SpecDataManager::Instance()) {
    spec->ItemSetting(*copy, true, false);
  } else {
    Debug::LogError("PopupItemInfo: no spec tables; the bought copy keeps the offer's stats");
  }
  data->PushItemData(copy);
  data->SaveUserDataLocal();
  data->SaveUserItemDataLocal();
  // One purchase per opening: a second tap while the panel fades out buys nothing.
  _itemData.reset();
  UIFade::SetActiveFx(*gameObject(), false);
  // Comes after the deduction so the labels can pick up the new total.
  RefreshPoint();
}

void PopupItemInfo::RefreshPoint() {
  if (auto* shop = _popupPvpShop.get()) shop->RefreshPoint();
  if (auto* pvp = _popupPvp.get()) pvp->RefreshTotalPoint();
}
