#pragma once
// The item collection's saved form: one list per equipment type, the current preset and the
// storage limit.
#include <cstdint>
#include <vector>

#include "data/player/ItemData.h"
#include "engine/serial/Fields.h"

struct UserItemData {
  std::vector<ItemData> _itemType0;
  std::vector<ItemData> _itemType1;
  std::vector<ItemData> _itemType2;
  std::vector<ItemData> _itemType3;
  std::vector<ItemData> _itemType4;
  int32_t _eqSlotIdx = 0;
  int32_t storageMax = 0;
  double lastSaveTime = 0;
  bool forceChanged = false;

  KELVARIS_SERIAL(UserItemData, KELVARIS_FIELD(_itemType0), KELVARIS_FIELD(_itemType1), KELVARIS_FIELD(_itemType2),
                  KELVARIS_FIELD(_itemType3), KELVARIS_FIELD(_itemType4), KELVARIS_FIELD(_eqSlotIdx),
                  KELVARIS_FIELD(storageMax), KELVARIS_FIELD(lastSaveTime), KELVARIS_FIELD(forceChanged))
};
