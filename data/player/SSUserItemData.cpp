/*
 * Copies the item collection between its saved form and its working copy. The Lists overloads give
 * the five lists of either form in the same type order, so one index k names the same type on both
 * sides and the loops need no case per type.
 */
#include "data/player/SSUserItemData.h"

#include <algorithm>
#include <array>

#include "data/player/MNData.h"
#include "data/player/UserItemData.h"

namespace {

using WorkingList = std::vector<std::shared_ptr<SSItemData>>;

std::array<WorkingList*, 5> Lists(SSUserItemData& d) { return {&d.t0, &d.t1, &d.t2, &d.t3, &d.t4}; }
std::array<const WorkingList*, 5> Lists(const SSUserItemData& d) { return {&d.t0, &d.t1, &d.t2, &d.t3, &d.t4}; }
std::array<std::vector<ItemData>*, 5> Lists(UserItemData& d) {
  return {&d._itemType0, &d._itemType1, &d._itemType2, &d._itemType3, &d._itemType4};
}
std::array<const std::vector<ItemData>*, 5> Lists(const UserItemData& d) {
  return {&d._itemType0, &d._itemType1, &d._itemType2, &d._itemType3, &d._itemType4};
}

}  // namespace

void SSUserItemData::Import(const UserItemData& itemData) {
  lastSaveTime = itemData.lastSaveTime;
  auto working = Lists(*this);
  auto saved = Lists(itemData);
  // Items are made anew, so a pointer taken before the import keeps its old item alive, but that
  // item no longer belongs to the collection.
  for (std::size_t k = 0; k < working.size(); ++k) {
    working[k]->clear();
    working[k]->reserve(saved[k]->size());
    for (const ItemData& entry : *saved[k]) {
      auto item = std::make_shared<SSItemData>();
      item->Import(entry);
      working[k]->push_back(std::move(item));
    }
  }
  eqSlotIdx = itemData._eqSlotIdx;
  const int32_t setting = MNData::ins ? MNData::ins->GetIntConfig(ConfigType::storage_max) : 0;
  // A saved limit of 50 and a setting of 80 give 80. Without a store the setting counts as 0, so a
  // positive saved limit stands.
  storageMax = std::max(itemData.storageMax, setting);
}

int32_t SSUserItemData::GetStorageCnt() const {
  size_t n = 0;
  for (const auto* list : Lists(*this)) n += list->size();
  return static_cast<int32_t>(n);
}

void SSUserItemData::Export(UserItemData& itemData) const {
  itemData.lastSaveTime = lastSaveTime;
  auto working = Lists(*this);
  auto saved = Lists(itemData);
  for (std::size_t k = 0; k < working.size(); ++k) {
    std::size_t n = 0;
    // Null pointers are left out of the count, since the saved list holds plain entries and each
    // must receive an item.
    for (const auto& item : *working[k]) n += item ? 1 : 0;
    saved[k]->resize(n);
    std::size_t i = 0;
    for (const auto& item : *working[k]) {
      if (item) item->Export((*saved[k])[i++]);
    }
  }
  itemData._eqSlotIdx = eqSlotIdx;
  itemData.storageMax = storageMax;
}
