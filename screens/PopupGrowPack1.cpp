/*
 * Runs a timed offer of six items and a hero, from the preview to the grant. Opening the panel
 * fixes the item level and fills the cells with preview items; a successful purchase then builds
 * fresh items at that same level, so a player who levels up meanwhile still gets what was shown.
 * Grant is static and also works without a panel, using the player's current level.
 */
#include "screens/PopupGrowPack1.h"

#include <algorithm>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "framework/Util.h"
#include "screens/LobbyRequests.h"
#include "screens/OfferTimer.h"
#include "screens/PopupItemInfo.h"
#include "screens/ScreenViews.h"
#include "screens/SlotItem.h"
#include "ui_kit/UIFade.h"

using kelvaris::Util;

namespace {

// The same key drives the countdown in Update and ends the offer in Grant, so the two must not
// drift apart.
constexpr std::string_view kTimerKey = Util::PACK_TIMER_KEY_NAME_LIST[0];

}  // namespace

// A level 54 player gets level 64 items; at level 60 the sum of 70 is cut to 65.
int32_t PopupGrowPack1::ItemLevel(int32_t userLevel) { return std::min(userLevel + kLevelAbove, kMaxItemLevel); }

std::vector<std::shared_ptr<SSItemData>> PopupGrowPack1::MakeItems(int32_t level, bool newItem) {
  auto spec = SpecDataManager::Instance();
  if (!spec) Debug::LogError("PopupGrowPack1: no spec tables; the pack's items keep no stats");
  std::vector<std::shared_ptr<SSItemData>> items;
  items.reserve(kItemIndex.size());
  for (int32_t id : kItemIndex) {
    auto item = std::make_shared<SSItemData>();
    item->idx = id;
    item->grade = kItemGrade;
    item->lv = level;
    // Id, grade and level are set beforehand because the item is the sole carrier of them into
    // this call.
    if (spec) spec->ItemSetting(*item, newItem, false);
    items.push_back(std::move(item));
  }
  return items;
}

bool PopupGrowPack1::Grant(std::optional<int32_t> itemLevel) {
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("PopupGrowPack1: no player data; the grow pack's items and hero are not granted");
    return false;
  }
  data->FirstIapAppEvent();
  kelvaris::screens::EndTimedOffer(kTimerKey);
  data->SetHeroIdx(kHero);
  // Without a given level, the level is worked out from the player's current one at the time of
  // the grant.
  for (auto& item : MakeItems(itemLevel.value_or(ItemLevel(data->GetUserLevel())), true)) {
    data->PushItemData(std::move(item));
  }
  // Items and hero belong to separate records, so both are saved, once everything has been added.
  data->SaveUserItemDataLocal();
  data->SaveUserDataLocal();
  return true;
}

void PopupGrowPack1::OnEnable() {
  const MNData* data = MNData::ins.get();
  // Without player data the preview assumes level 1 and shows level 11 items.
  itemLevel_ = ItemLevel(data ? data->GetUserLevel() : 1);
  const auto items = MakeItems(itemLevel_, false);
  const engine::Ref<PopupGrowPack1> self(this);
  // Stops at the shorter of the two lists, so a layout with fewer cells shows fewer items while
  // Grant still gives all six.
  for (size_t i = 0; i < slotItemList.size() && i < items.size(); ++i) {
    SlotItem* cell = slotItemList[i].get();
    if (!cell) continue;
    cell->Init(items[i], false);
    cell->OnClickCell = [self](SlotItem* tapped) {
      if (PopupGrowPack1* s = self.get()) s->OnClickCell(tapped);
    };
  }
}

void PopupGrowPack1::Update() {
  kelvaris::screens::StepTimedOffer(*gameObject(), kTimerKey, _txtTimer.get(), _txtPrice.get(),
                                    Util::kelvaris_growpack_100, shownSeconds_);
}

void PopupGrowPack1::OnClickCell(SlotItem* cell) {
  PopupItemInfo* info = _popupItemInfo.get();
  if (cell && info) info->Init(cell->GetItemData(), true);
}

void PopupGrowPack1::OnClickBuy() {
  const MNData* data = MNData::ins.get();
  // Room has to be checked before paying, because Grant adds the items without testing for it.
  if (data && data->IsMaxStorage()) {
    kelvaris::screens::FloatText("local_299");
    return;
  }
  const engine::Ref<PopupGrowPack1> self(this);
  kelvaris::screens::BuyProduct(std::string(Util::kelvaris_growpack_100), [self](bool rst, const std::string&) {
    if (!rst) return;
    // A panel that closed itself meanwhile still had its level; without one the current level counts.
    PopupGrowPack1* panel = self.get();
    Grant(panel ? std::optional<int32_t>(panel->itemLevel_) : std::nullopt);
    if (panel) UIFade::SetActiveFx(*panel->gameObject(), false);
  });
}
