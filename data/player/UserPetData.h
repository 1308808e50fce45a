#pragma once
// The pet collection's saved form: every pet, and the pet ids equipped in each preset.
#include <cstdint>
#include <vector>

#include "data/player/PetData.h"
#include "engine/serial/Fields.h"

struct UserPetData {
  std::vector<PetData> _myPet;       // pet n is entry n - 1
  std::vector<int32_t> _petEqList;   // preset 0, in equip order
  std::vector<int32_t> _petEqList2;  // preset 1
  std::vector<int32_t> _petEqList3;  // preset 2
  int32_t _storageLv = 0;
  double lastSaveTime = 0;
  bool forceChanged = false;

  KELVARIS_SERIAL(UserPetData, KELVARIS_FIELD(_myPet), KELVARIS_FIELD(_petEqList), KELVARIS_FIELD(_petEqList2),
                  KELVARIS_FIELD(_petEqList3), KELVARIS_FIELD(_storageLv), KELVARIS_FIELD(lastSaveTime),
                  KELVARIS_FIELD(forceChanged))
};
