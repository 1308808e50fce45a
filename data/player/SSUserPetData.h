#pragma once
// The pet collection's working copy.
#include <cstdint>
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

  void Import(const UserPetData& data);
  // Reuses the saved entries where it can; forceChanged is left alone.
  void Export(UserPetData& data) const;
};
