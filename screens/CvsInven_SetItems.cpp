// The menu's entry into the set-item detail panel.
#include <utility>

#include "engine/core/Debug.h"
#include "screens/CvsInven.h"
#include "screens/PopupSetItemInfo.h"

void CvsInven::ShowSetItemDetail(std::shared_ptr<SSItemData> item) {
  PopupSetItemInfo* info = _popupSetItemInfo.get();
  if (!info) {
    Debug::LogWarning("CvsInven: no set-item detail panel to show");
    return;
  }
  info->Init(std::move(item));
}
