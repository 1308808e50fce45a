#include "data/player/SSUserPetData.h"

#include "data/player/UserPetData.h"

void SSUserPetData::Import(const UserPetData& data) {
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
