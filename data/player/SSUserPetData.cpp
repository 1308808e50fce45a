/*
 * Keeps the pets and the ids equipped in each preset, and answers which pets are equipped now. The
 * id lists are the source; RefreshData derives equipedPet, for lookups by id, and equipedOrder_,
 * for the preset's order, from one of them. Adding or removing an id changes only the source, so
 * the equipped queries show it after the next RefreshData. Import ends with that rebuild, and
 * Export leaves the derived pair out.
 */
#include "data/player/SSUserPetData.h"

#include <algorithm>
#include <string>

#include "data/player/ItemRules.h"
#include "data/player/MNData.h"
#include "data/player/UserPetData.h"
#include "engine/core/Debug.h"

std::shared_ptr<SSPetData> SSUserPetData::GetPetData(int32_t idx) const {
  // With 23 pets, ids 1 to 23 pass. The test for idx below 1 is needed for 0, which the size test
  // alone would let through to an entry before the first.
  if (idx < 1 || static_cast<size_t>(idx) > pets.size()) {
    Debug::LogError("GetPetData: no pet " + std::to_string(idx));
    return nullptr;
  }
  return pets[static_cast<size_t>(idx) - 1];
}

std::vector<int32_t>* SSUserPetData::GetPetEqIdxList(int32_t userEqSlotIdx) {
  switch (userEqSlotIdx) {
    case 0: return &eqList1;
    case 1: return &eqList2;
    case 2: return &eqList3;
    // ValidPreset is called for its log line; the switch has already settled that the index is out
    // of range.
    default: kelvaris::records::ValidPreset(userEqSlotIdx, "SSUserPetData"); return nullptr;
  }
}

const std::vector<int32_t>* SSUserPetData::GetPetEqIdxList(int32_t userEqSlotIdx) const {
  // The non-const overload only picks an address and changes no member, which is what permits the
  // cast.
  return const_cast<SSUserPetData*>(this)->GetPetEqIdxList(userEqSlotIdx);
}

void SSUserPetData::AddPetEqIdxList(int32_t petEqIdx, int32_t userEqSlotIdx) {
  if (auto* list = GetPetEqIdxList(userEqSlotIdx)) list->push_back(petEqIdx);
}

void SSUserPetData::RemovePetEqIdxList(int32_t petEqIdx, int32_t userEqSlotIdx) {
  auto* list = GetPetEqIdxList(userEqSlotIdx);
  if (list == nullptr) return;
  auto it = std::find(list->begin(), list->end(), petEqIdx);
  if (it != list->end()) list->erase(it);
}

void SSUserPetData::RefreshData() { RefreshData(MNData::ins ? MNData::ins->GetUserEqSlotIdx() : 0); }

void SSUserPetData::RefreshData(int32_t eqSlotIdx) {
  equipedPet.clear();
  equipedOrder_.clear();
  const auto* list = GetPetEqIdxList(eqSlotIdx);
  if (list == nullptr) return;
  for (int32_t id : *list) {
    // The bounds check is repeated here because GetPetData would add its own log line, without the
    // preset, for a bad id.
    auto pet = (id >= 1 && static_cast<size_t>(id) <= pets.size()) ? pets[static_cast<size_t>(id) - 1] : nullptr;
    if (!pet) {
      Debug::LogError("Pet lookup: preset " + std::to_string(eqSlotIdx) + " names pet " + std::to_string(id) +
                      ", which the collection does not hold; skipped");
      continue;
    }
    // A repeated id must leave before the push_back, or the order list would outgrow the map: {2,
    // 5, 2} yields pets 2 and 5.
    if (!equipedPet.emplace(id, pet).second) {
      Debug::LogError("Pet lookup: preset " + std::to_string(eqSlotIdx) + " names pet " + std::to_string(id) +
                      " twice; skipped");
      continue;
    }
    equipedOrder_.push_back(std::move(pet));
  }
}

std::shared_ptr<SSPetData> SSUserPetData::GetEqPetData(int32_t idx) const {
  auto it = equipedPet.find(idx);
  return it != equipedPet.end() ? it->second : nullptr;
}

bool SSUserPetData::IsEqPet(int32_t idx) const { return equipedPet.count(idx) != 0; }

std::vector<std::shared_ptr<SSPetData>> SSUserPetData::GetEqPetDataList() const { return equipedOrder_; }

void SSUserPetData::Import(const UserPetData& data) { Import(data, MNData::ins ? MNData::ins->GetUserEqSlotIdx() : 0); }

void SSUserPetData::Import(const UserPetData& data, int32_t eqSlotIdx) {
  lastSaveTime = data.lastSaveTime;
  storageLv = data._storageLv;
  pets.clear();
  pets.reserve(data._myPet.size());
  for (const PetData& entry : data._myPet) {
    auto pet = std::make_shared<SSPetData>();
    pet->Import(entry);
    pets.push_back(std::move(pet));
  }
  eqList1 = data._petEqList;
  eqList2 = data._petEqList2;
  eqList3 = data._petEqList3;
  // Has to come last, since it reads the pets and id lists just filled.
  RefreshData(eqSlotIdx);
}

void SSUserPetData::Export(UserPetData& data) const {
  data.lastSaveTime = lastSaveTime;
  data._storageLv = storageLv;
  std::size_t n = 0;
  for (const auto& pet : pets) n += pet ? 1 : 0;
  data._myPet.resize(n);
  std::size_t i = 0;
  for (const auto& pet : pets) {
    if (pet) pet->Export(data._myPet[i++]);
  }
  data._petEqList = eqList1;
  data._petEqList2 = eqList2;
  data._petEqList3 = eqList3;
}
