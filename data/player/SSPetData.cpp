/*
 * Keeps a pet's level, copies and cached table row, and derives its values and costs from them.
 * The getters go through GetSpecPetData, which fills the cache on demand and logs a missing row.
 * AddCnt turns copies into levels without needing the row, while Import and Export move the three
 * stored fields.
 */
#include "data/player/SSPetData.h"

#include <string>

#include "data/player/PetData.h"
#include "data/player/RecordPair.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"

namespace {

using kelvaris::records::Link;

constexpr auto kLinks = kelvaris::records::Links(
    Link(&SSPetData::idx, &PetData::_idx), Link(&SSPetData::cnt, &PetData::_cnt), Link(&SSPetData::lv, &PetData::_lv));

}  // namespace

void SSPetData::SpecDataCheck() {
  // A row with id 0 counts as not found, so it is looked up again on the next call.
  if (specPet && specPet->id != 0) return;
  auto spec = SpecDataManager::Instance();
  specPet = spec ? spec->GetSpecPetData(idx) : nullptr;
}

std::shared_ptr<const SpecPetMetaData> SSPetData::GetSpecPetData() {
  SpecDataCheck();
  if (!specPet) Debug::LogError("Pet " + std::to_string(idx) + ": no pet row");
  return specPet;
}

int32_t SSPetData::GetGrade() {
  auto row = GetSpecPetData();
  return row ? row->grade : 0;
}

float SSPetData::GetPetValue() {
  auto row = GetSpecPetData();
  // Level 1 gives baseValue alone; with baseValue 10 and upValue 2, level 3 gives 14.
  return row ? row->baseValue + row->upValue * static_cast<float>(lv - 1) : 0.0f;
}

float SSPetData::GetOhterValue() {
  auto row = GetSpecPetData();
  return row ? row->otherValue : 0.0f;
}

int32_t SSPetData::GetPetStoneCnt() {
  switch (GetGrade()) {
    case 1: return 100;
    case 2: return 200;
    case 3: return 400;
    case 4: return 1000;
    default: return 0;
  }
}

int32_t SSPetData::GetNeedLevelUpStoneCnt() {
  // Tested before the grade, so an unowned pet answers -1 without a row lookup. An owned grade 2
  // pet at level 3 costs 1050.
  if (lv == 0) return -1;
  switch (GetGrade()) {
    case 1: return lv * 200;
    case 2: return lv * 350;
    case 3: return lv * 500;
    case 4: return lv * 1000;
    default: return 0;
  }
}

void SSPetData::AddCnt(int32_t addCnt) {
  cnt += addCnt;
  // lv + 1 is positive unless a stored level is negative, which would never end the loop.
  for (int32_t need = GetNeedCnt(); cnt >= need; need = GetNeedCnt()) {
    if (need <= 0) {
      Debug::LogError("Pet " + std::to_string(idx) + ": level " + std::to_string(lv) + " gives no positive need");
      return;
    }
    cnt -= need;
    lv += 1;
  }
}

void SSPetData::Import(const PetData& petData) { kelvaris::records::ToWorking(kLinks, petData, *this); }

void SSPetData::Export(PetData& petData) const { kelvaris::records::ToSaved(kLinks, *this, petData); }
