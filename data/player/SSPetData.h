#pragma once
// One pet in the working copy. Pets are levelled with pet stones; copies carry over like cards.
#include <cstdint>
#include <memory>

struct PetData;
struct SpecPetMetaData;

struct SSPetData {
  int32_t idx = 0;  // pet id
  int32_t cnt = 0;  // copies toward the next level
  int32_t lv = 0;   // 0: not owned yet
  std::shared_ptr<const SpecPetMetaData> specPet;  // cached table row

  // Looks the row up when none is cached or the cached one has id 0; every rule below runs it.
  void SpecDataCheck();
  // The cached row; null (logged) when the pet has none.
  std::shared_ptr<const SpecPetMetaData> GetSpecPetData();
  // Without a row these answer 0.
  int32_t GetGrade();
  // baseValue + upValue × (lv − 1), in float.
  float GetPetValue();
  float GetOhterValue();
  // Pet stones of the grade: 100, 200, 400, 1000 for grades 1..4, else 0.
  int32_t GetPetStoneCnt();
  // -1 at level 0; else lv × 200, 350, 500, 1000 for grades 1..4, 0 for another grade.
  int32_t GetNeedLevelUpStoneCnt();
  // lv + 1.
  int32_t GetNeedCnt() const { return lv + 1; }
  // Adds copies and raises the level while they reach lv + 1; stops at a need that is not positive.
  void AddCnt(int32_t addCnt);

  void Import(const PetData& petData);
  void Export(PetData& petData) const;
};
