// The item collection, equipment presets, storage and the summed stats of the equipped items.
#include "data/player/MNData.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "battle/units/HeroEntity.h"
#include "data/player/ItemRules.h"
#include "data/player/EntryLists.h"
#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "flow/MNGame.h"
#include "framework/Util.h"
#include "screens/CvsInven.h"
#include "screens/PopupItem.h"

namespace {

using ItemList = std::vector<std::shared_ptr<SSItemData>>;

// A set with two or more pieces earns this damage once, whatever its size: three pieces of one set
// give 2000, and two complete pairs give 4000.
constexpr int32_t kSetBonusDamage = 2000;
constexpr int32_t kSetBonusPieces = 2;

}  // namespace

// ---- Lists

ItemList& MNData::GetItemTypeList(int32_t equipmentSlotIndex) {
  // Slots 4 and 5 are the two accessory slots and share one list, so which of them an item sits in
  // can be read from its preset mark, not from the list.
  switch (equipmentSlotIndex) {
    case 0: return itemData.t0;
    case 1: return itemData.t1;
    case 2: return itemData.t2;
    case 3: return itemData.t3;
    case 4:
    case 5: return itemData.t4;
    default: return kelvaris::records::NoList<ItemList>();
  }
}

ItemList& MNData::GetItemTypeList(eEquipmentType equipmentType) {
  // Types end at 4. Without this check a type of 5 would pass as the second accessory slot and
  // answer t4.
  const auto type = static_cast<int32_t>(equipmentType);
  return type >= 0 && type <= 4 ? GetItemTypeList(type) : kelvaris::records::NoList<ItemList>();
}

ItemList& MNData::GetItemTypeList(EqSlotType slotType) { return GetItemTypeList(static_cast<int32_t>(slotType)); }

ItemList MNData::GetSameItemList(const std::shared_ptr<SSItemData>& itemData) {
  ItemList same;
  if (!itemData) return same;
  auto spec = SpecDataManager::Instance();
  auto row = spec ? spec->GetSpecItemData(itemData->idx) : nullptr;
  if (!row) {
    Debug::LogError("GetSameItemList: no item row for id " + std::to_string(itemData->idx));
    return same;
  }
  // The table row decides which list is searched, not the type stored in the item. The pointer
  // comparison leaves out the item that was passed in, while an equal copy of it still counts.
  for (const std::shared_ptr<SSItemData>& item : GetItemTypeList(row->itemType)) {
    if (item && item != itemData && item->grade == itemData->grade && item->idx == itemData->idx) {
      same.push_back(item);
    }
  }
  return same;
}

int32_t MNData::GetHaveItemCnt(int32_t itemIdx, int32_t grade) {
  auto spec = SpecDataManager::Instance();
  auto row = spec ? spec->GetSpecItemData(itemIdx) : nullptr;
  if (!row) return 0;
  // Unlike GetSameItemList, this count has no item to leave out, and equipped items are included.
  const ItemList& list = GetItemTypeList(row->itemType);
  return static_cast<int32_t>(std::count_if(list.begin(), list.end(), [&](const std::shared_ptr<SSItemData>& item) {
    return item && item->idx == itemIdx && item->grade == grade;
  }));
}

int32_t MNData::GetSetItemCnt(eSkillType idx) const {
  auto it = _setItemCntDic.find(idx);
  return it != _setItemCntDic.end() ? it->second : 0;
}

// ---- Storage

int32_t MNData::GetStorageMax() const {
  // The larger of the saved and the configured limit wins: 250 saved with 300 configured gives
  // 300, 400 saved with 300 configured stays 400.
  const int32_t limit = std::max(itemData.storageMax, GetIntConfig(ConfigType::storage_max));
  if (limit > 0) return limit;
  // Without a limit every drop would count as over it and be sold at once.
  if (!storageDefaultLogged_) {
    storageDefaultLogged_ = true;
    Debug::LogWarning("storage limit: neither the item record nor the setting storage_max gives one; using " +
                      std::to_string(kelvaris::Util::STORAGE_MAX_CNT));
  }
  return kelvaris::Util::STORAGE_MAX_CNT;
}

// ---- Changes

void MNData::PushItemData(std::shared_ptr<SSItemData> itemData) {
  if (itemData) {
    if (itemData->type >= 0 && itemData->type <= 4) {
      // The type is checked first because the lookup answers a placeholder list for a number out
      // of range, and an item pushed there would not be in the collection.
      GetItemTypeList(itemData->type).push_back(std::move(itemData));
    } else {
      Debug::LogError("PushItemData: item type " + std::to_string(itemData->type) + " has no list; not added");
    }
  }
  // Runs for a null or refused item as well.
  if (PopupItem::ins) PopupItem::ins->RefreshStorageText();
}

void MNData::RemoveItem(const std::shared_ptr<SSItemData>& itemData) {
  if (!itemData || itemData->type < 0 || itemData->type > 4) return;
  ItemList& list = GetItemTypeList(itemData->type);
  // Matches by pointer, so an equal copy removes nothing and a second removal of the same item has
  // no effect.
  auto it = std::find(list.begin(), list.end(), itemData);
  if (it != list.end()) list.erase(it);
}

std::shared_ptr<SSItemData> MNData::CreateRandomItem(bool sell, bool setItem, int32_t skillIdx) {
  auto item = std::make_shared<SSItemData>();
  if (setItem) {
    item->GetRandomSetItem(skillIdx);
  } else {
    item->CreateRandomItem(-1);
  }
  // An item made for sale leaves here without the table's type and stats, and enters no list.
  if (sell) return item;

  if (auto spec = SpecDataManager::Instance()) {
    // Must come before PushItemData, which files the item by the type set here. With no spec store
    // the type stays 0 and the item lands in t0.
    spec->ItemSetting(*item, true, false);
  } else {
    Debug::LogError("CreateRandomItem: no spec store; the item keeps type 0 and no stats");
  }
  PushItemData(item);
  if (CvsInven::ins && CvsInven::ins->_popupItem) CvsInven::ins->_popupItem->ItemDropRefresh(item->type);
  return item;
}

bool MNData::SetEqSlot(int32_t idx) {
  if (!kelvaris::records::ValidPreset(idx, "SetEqSlot")) return false;
  // Set before the refreshes below, since GetHeroIdx answers for the current preset: with heroes
  // 0, 3 and 6, a switch to preset 2 hands the hero 6. The summed item stats are not rebuilt here;
  // that takes a call to RefreshEqItemData.
  itemData.eqSlotIdx = idx;
  if (HeroEntity* hero = MNGame::StageHero()) hero->SetHeroSkeleton(GetHeroIdx());
  RefreshSkillSlotDic();
  // This store's own preset: the arena opponent's store switches too, and is not MNData::ins.
  petData.RefreshData(idx);
  if (HeroEntity* hero = MNGame::StageHero()) hero->RefreshPetSetting();
  relicsData.RefreshData(idx);
  if (HeroEntity* hero = MNGame::StageHero()) {
    hero->RefreshReleics();
    hero->SkillEquipped();
  }
  return true;
}

void MNData::RefreshEqItemData() {
  // The accumulator is created once and then reset, so each rebuild starts from zero instead of
  // adding to the last sums.
  if (!_eqItemData) _eqItemData = std::make_shared<SSItemData>();
  _eqItemData->ResetData(*this, false);
  const int32_t preset = GetUserEqSlotIdx();
  // A preset out of range leaves the sums in their reset state.
  if (!kelvaris::records::ValidPreset(preset, "RefreshEqItemData")) return;

  for (int32_t type = 0; type <= 4; ++type) {
    for (const std::shared_ptr<SSItemData>& item : GetItemTypeList(type)) {
      if (!item || item->GetEqIdx(preset) == 0) continue;
      // Pieces of other grades add their stats but do not count towards a set.
      if (item->grade == SpecDataManager::kSetItemGrade) {
        item->AddSetItemCnt(*this, kelvaris::Util::GetSetItemSkillType(item->idx));
      }
      _eqItemData->AddValue(*item);
    }
  }
  // Counted after the loop, when the piece counts are final. Three pieces of one set and one of
  // another make one qualifying set, so 2000 is added.
  const auto sets = std::count_if(_setItemCntDic.begin(), _setItemCntDic.end(),
                                  [](const auto& entry) { return entry.second >= kSetBonusPieces; });
  _eqItemData->damage += kSetBonusDamage * static_cast<int32_t>(sets);
}
