#pragma once
// One pet in the working copy.
#include <cstdint>

struct PetData;

struct SSPetData {
  int32_t idx = 0;  // pet id
  int32_t cnt = 0;  // copies toward the next level
  int32_t lv = 0;   // 0: not owned yet

  void Import(const PetData& petData);
  void Export(PetData& petData) const;
};
