#include "screens/PopupItem.h"

#include <string>

#include "data/player/MNData.h"
#include "engine/text/Format.h"
#include "engine/ui/Text.h"
#include "framework/LanguageManager.h"
#include "framework/LocalPrefsEx.h"
#include "screens/CvsInven.h"
#include "screens/ItemInfoList.h"

void PopupItem::RefreshStorageText() {
  ++storageTextRefreshCount;
  if (!gameObject()->activeInHierarchy()) return;
  MNData* data = MNData::ins.get();
  if (!data) return;
  auto language = LanguageManager::Instance();
  const std::string format = language ? language->GetText("local_298") : std::string();
  if (_txtStorage) _txtStorage->SetText(engine::text::Format(format, data->GetStorageCnt(), data->GetStorageMax()));
  if (_txtScrollCnt) _txtScrollCnt->SetText("x" + std::to_string(data->GetEnhanceScroll()));
}

void PopupItem::ItemDropRefresh(int32_t itemDrop) {
  if (_itemInfoList) _itemInfoList->RefreshInGameDrop(itemDrop);
  RefershNoti();
}

void PopupItem::RefershNoti() {
  for (size_t slot = 0; slot < _goNewItemNoti.size(); ++slot) {
    // Both accessory slots share the accessory key.
    const size_t key = slot < 4 ? slot : 4;
    const bool shown = LocalPrefsEx::getInt("ITEM_NEW_NOTI_" + std::to_string(key), 0) == 1;
    if (_goNewItemNoti[slot]) _goNewItemNoti[slot]->SetActive(shown);
  }
  if (CvsInven::ins) CvsInven::ins->RefreshNoti();
}
