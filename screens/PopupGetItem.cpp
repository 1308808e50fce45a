/*
 * Draws random equipment, stores it in the player data and then plays a timed reveal on the
 * panel's cells. CreateRandomItem runs the whole path: CreateItem rolls each item, Reveal fills
 * and shows a cell through ShowItem, and a tween timeline spaces the reveals and brings up the
 * close button. The timeline carries RevealId, by which the next draw ends it before touching the
 * cells.
 */
#include "screens/PopupGetItem.h"

#include <algorithm>
#include <utility>

#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/tween/Tween.h"
#include "framework/MNSound.h"
#include "screens/ScreenViews.h"
#include "screens/SlotItem.h"
#include "ui_kit/UIFade.h"

namespace {

using kelvaris::screens::Show;

void HideCell(const engine::Ref<SlotItem>& cell) {
  if (cell) cell->gameObject()->SetActive(false);
}

}  // namespace

// The instance id keeps one panel's Kill from ending another panel's timeline.
std::string PopupGetItem::RevealId() const { return "PopupGetItem" + std::to_string(GetInstanceID()); }

std::shared_ptr<SSItemData> PopupGetItem::CreateItem(bool includeSetItem) {
  auto item = std::make_shared<SSItemData>();
  // The roll comes first because it sets the grade and id that the spec tables then complete.
  item->GachaRandomItem(kDrawLevel, includeSetItem);
  if (auto spec = SpecDataManager::Instance()) {
    spec->ItemSetting(*item, true, false);
  } else {
    Debug::LogError("PopupGetItem: no spec tables; the drawn item keeps its rolled grade and id only");
  }
  return item;
}

void PopupGetItem::ShowItem(std::shared_ptr<SSItemData> item, SlotItem* cell) {
  if (!cell) {
    Debug::LogWarning("PopupGetItem: no cell to show the item in");
    return;
  }
  cell->Init(std::move(item), false);
  // The cell stays hidden after Init so that Reveal can set the glow before switching it on.
  cell->gameObject()->SetActive(false);
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound("gemMerge", 1.5f);
}

void PopupGetItem::Reveal(const std::shared_ptr<SSItemData>& item, SlotItem* cell) {
  if (!cell) return;
  ShowItem(item, cell);
  // Set both ways, since cells are reused and an earlier item's glow must go off.
  if (cell->_goFx) cell->_goFx->SetActive(item && item->grade > kGlowAboveGrade);
  cell->gameObject()->SetActive(true);
}

void PopupGetItem::CreateRandomItem(int32_t cnt, bool includeSetItem) {
  if (cnt < 1) {
    Debug::LogWarning("PopupGetItem: a draw of " + std::to_string(cnt) + " items; nothing drawn");
    return;
  }
  MNData* data = MNData::ins.get();
  if (!data) {
    Debug::LogError("PopupGetItem: no player data to store a draw of " + std::to_string(cnt) + " items");
    return;
  }
  // The earlier draw's items are stored already; its pending reveals and close would only show.
  engine::tween::Kill(RevealId());

  Show(_goClose, false);
  // Both layouts are cleared, as the earlier draw may have used the other one.
  HideCell(_cell);
  for (const auto& cell : _cells) HideCell(cell);
  UIFade::SetActiveFx(*gameObject(), true);
  Show(_goOne, cnt == 1);
  Show(_goMulti, cnt != 1);

  // Every item is stored and the record saved now, before any reveal: a paid draw survives the app
  // being closed during the reveal.
  std::vector<std::shared_ptr<SSItemData>> items;
  items.reserve(static_cast<size_t>(cnt));
  for (int32_t i = 0; i < cnt; ++i) {
    items.push_back(CreateItem(includeSetItem));
    data->PushItemData(items.back());
  }
  data->SaveUserItemDataLocal();

  // The callbacks test this reference before use, so a step that finds the panel gone does
  // nothing.
  engine::Ref<PopupGetItem> self(this);
  engine::tween::Sequence timeline = engine::tween::NewSequence().SetId(RevealId()).SetTarget(gameObject());
  if (cnt == 1) {
    Reveal(items.front(), _cell.get());
  } else {
    // For 12 items and 11 cells, shown is 11: the twelfth is stored and logged but gets no cell.
    const int32_t shown = std::min(cnt, static_cast<int32_t>(_cells.size()));
    if (shown < cnt) {
      Debug::LogWarning("PopupGetItem: " + std::to_string(cnt) + " items drawn for " + std::to_string(shown) +
                        " cells; all are stored, the first " + std::to_string(shown) + " are shown");
    }
    for (int32_t i = 0; i < shown; ++i) {
      // Cell i is due i steps after the call. The item and cell are copied into the callback
      // because the local list is gone by then.
      timeline.InsertCallback(static_cast<float>(i) * kRevealStep,
                              [self, item = items[static_cast<size_t>(i)], cell = _cells[static_cast<size_t>(i)]] {
                                if (PopupGetItem* popup = self.get()) popup->Reveal(item, cell.get());
                              });
    }
  }
  // Counted from the start of the draw, not from the last reveal, so the close button comes at the
  // same time for any count.
  timeline.InsertCallback(kCloseDelay, [self] {
    if (PopupGetItem* popup = self.get()) Show(popup->_goClose, true);
  });
}
