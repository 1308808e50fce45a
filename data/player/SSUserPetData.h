#pragma once
// The pet collection's working copy: every pet, and the pet ids equipped in each preset. The lookup
// follows the current preset as of the last RefreshData.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "data/player/SSPetData.h"

struct UserPetData;

struct SSUserPetData {
  std::vector<std::shared_ptr<SSPetData>> pets;  // pet n is entry n - 1
  std::vector<int32_t> eqList1;                  // pet ids equipped in preset 0
  std::vector<int32_t> eqList2;
  std::vector<int32_t> eqList3;
  int32_t storageLv = 0;
  double lastSaveTime = 0;
  // Pet id -> entry, for the pets of the current preset.
  std::map<int32_t, std::shared_ptr<SSPetData>> equipedPet;

  // Pet id 1..N; null (logged) outside.
  std::shared_ptr<SSPetData> GetPetData(int32_t idx) const;
  // The id list of preset 0..2; null (logged) for another index.
  std::vector<int32_t>* GetPetEqIdxList(int32_t userEqSlotIdx);
  const std::vector<int32_t>* GetPetEqIdxList(int32_t userEqSlotIdx) const;
  void AddPetEqIdxList(int32_t petEqIdx, int32_t userEqSlotIdx);
  // Removes the first occurrence.
  void RemovePetEqIdxList(int32_t petEqIdx, int32_t userEqSlotIdx);
  // Rebuilds the lookup for the live store's current preset (preset 0 without a store), or for the
  // given one. An id without an entry, or listed again, is skipped and logged.
  void RefreshData();
  void RefreshData(int32_t eqSlotIdx);
  // The entry of pet id idx when it is equipped in the current preset, else null.
  std::shared_ptr<SSPetData> GetEqPetData(int32_t idx) const;
  bool IsEqPet(int32_t idx) const;
  // The current preset's equipped entries, in that preset's order.
  std::vector<std::shared_ptr<SSPetData>> GetEqPetDataList() const;

  // Ends with RefreshData, for the live store's preset or for the given one (a store that is not the
  // live one).
  void Import(const UserPetData& data);
  void Import(const UserPetData& data, int32_t eqSlotIdx);
  // Reuses the saved entries where it can; forceChanged is left alone.
  void Export(UserPetData& data) const;

 private:
  std::vector<std::shared_ptr<SSPetData>> equipedOrder_;  // equipedPet in the preset's order
};
