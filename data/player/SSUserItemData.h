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

  // Fresh working items for the saved entries.
  void Import(const UserItemData& itemData);
  // Reuses the saved entries where it can; forceChanged is left alone.
  void Export(UserItemData& itemData) const;
};
