#pragma once
// A device's legacy item record over the storage limit: 260 items, of which the first 30 (unequipped,
// grades 0..2 at level 2) are what the conversion's storage sale sells; the rest are equipped or grade 3.
#include "data/player/UserItemData.h"

namespace kelvaris::testing {

inline UserItemData LegacyDeviceItems() {
  UserItemData items;
  for (int i = 0; i < 260; ++i) {
    ItemData item;
    item._itemLevel = 2;
    item._itemGrade = i < 30 ? i % 3 : (i % 2 ? 1 : 3);
    if (i >= 30 && i % 2) item._eqList = {0, 0, 2};
    (i % 2 ? items._itemType1 : items._itemType4).push_back(item);
  }
  return items;
}

}  // namespace kelvaris::testing
