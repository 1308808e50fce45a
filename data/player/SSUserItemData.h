#pragma once
// The item collection's working copy: owned items by type, in the order they were added.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/player/SSItemData.h"

struct UserItemData;

struct SSUserItemData {
  std::vector<std::shared_ptr<SSItemData>> t0;  // Weapon
  std::vector<std::shared_ptr<SSItemData>> t1;  // Helmet
  std::vector<std::shared_ptr<SSItemData>> t2;  // Gloves
  std::vector<std::shared_ptr<SSItemData>> t3;  // Shoes
  std::vector<std::shared_ptr<SSItemData>> t4;  // Accessory
  int32_t storageMax = 0;
  int32_t eqSlotIdx = 0;
  double lastSaveTime = 0;

  // Owned items, equipped ones included.
  int32_t GetStorageCnt() const;

  // Fresh working items for the saved entries; the storage limit is the larger of the saved one and
  // the server setting storage_max.
  void Import(const UserItemData& itemData);
  // Reuses the saved entries where it can; forceChanged is left alone.
  void Export(UserItemData& itemData) const;
};
