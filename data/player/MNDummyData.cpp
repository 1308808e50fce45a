/*
 * Builds and adjusts the data an arena opponent fights with. Awake first fills the stored-form
 * records, the user record from the player's and the rest from defaults and the spec tables, and
 * then imports them into the live data. The later setters change only that live data, so the
 * stored-form records keep their starting values. Save requests end here: they refresh a lookup or
 * report false straight away.
 */
#include "data/player/MNDummyData.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <string>
#include <utility>

#include "data/player/SSItemData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/num/Num.h"
#include "engine/random/Random.h"
#include "framework/MNRes.h"

// Does not call MNData::Awake, so each record the imports below dereference has to be created
// here.
void MNDummyData::Awake() {
  // Skill slots count from 1, and -1 marks an empty one.
  for (int32_t slot = 1; slot <= 4; ++slot) _skillSlotDic[slot] = -1;

  MNData* player = MNData::ins.get();
  if (!player || !player->oriUserData) {
    Debug::LogError("MNDummyData: no saved player record to copy; the opponent starts from defaults");
  }
  oriUserData = std::make_shared<NewUserData>(player ? player->GetDuplicatedUserData() : NewUserData{});
  oriBattleData = std::make_shared<BattleData>();
  oriUserItemData = std::make_shared<::UserItemData>();
  oriUserRelicsData = std::make_shared<::UserRelicsData>();
  oriUserSkillData = std::make_shared<::UserSkillData>();
  oriUserPetData = std::make_shared<::UserPetData>();

  SpecDataManager* spec = SpecDataManager::Instance().get();
  if (!spec) Debug::LogError("MNDummyData: no spec store; the opponent has no skills, relics or pets");
  if (spec) {
    for (const auto& row : spec->Relics()) {
      auto entry = std::make_shared<RelicsData>();
      entry->_idx = row->id;
      entry->_lv = 1;
      oriUserRelicsData->_myRelics.push_back(std::move(entry));
    }
    // Skills at the level of the player's own arena tier; a player outside every tier counts as tier 0.
    auto tier = spec->GetSpecMyPvpData();
    if (!tier) Debug::LogError("MNDummyData: no arena tier for the player; the opponent's skills take level 1");
    // A player in tier 1 gives skills of level 2; without a tier the level is 1.
    const int32_t skillLv = (tier ? tier->id : 0) + 1;
    for (const auto& row : spec->Skill()) {
      auto entry = std::make_shared<SkillData>();
      entry->_idx = static_cast<int32_t>(row->skillType);
      entry->_lv = skillLv;
      oriUserSkillData->_skillList.push_back(std::move(entry));
    }
    oriUserSkillData->InitDataSetting();
    for (const auto& row : spec->Pet()) {
      PetData entry;
      entry._idx = row->id;
      entry._lv = 1;
      oriUserPetData->_myPet.push_back(entry);
    }
  }

  userData.Import(*oriUserData);
  battleData.Import(*oriBattleData);
  skillData.Import(*oriUserSkillData);
  itemData.Import(*oriUserItemData);
  // With this store's own preset: the plain imports would look up the player's.
  relicsData.Import(*oriUserRelicsData, GetUserEqSlotIdx());
  petData.Import(*oriUserPetData, GetUserEqSlotIdx());
}

void MNDummyData::CorrectStats(float statsAvg) {
  const int64_t level = engine::num::ToInt32(statsAvg);
  userData.atkLevel = level;
  userData.hpLevel = level;
  userData.hpSpdLevel = level;
}

// With weights 10, 20, 20, 30, 10, 10 a draw of 31 passes the sums 10 and 30 and falls in (30,
// 50], giving index 2. A draw of 0 lies in no interval and reaches the final return. The sums are
// 64-bit so large weights cannot overflow, and the draw's limit is capped at the int32 maximum.
int32_t MNDummyData::GetRandomSkinIndex(std::span<const int32_t> probSkin) const {
  int64_t total = 0;
  for (int32_t weight : probSkin) total += std::max(weight, 0);
  const int32_t top = static_cast<int32_t>(std::min<int64_t>(total, std::numeric_limits<int32_t>::max()));
  const int64_t r = engine::Random::Default().Range(0, top);
  int64_t sum = 0;
  for (std::size_t i = 0; i < probSkin.size(); ++i) {
    const int64_t weight = std::max(probSkin[i], 0);
    if (sum < r && r <= sum + weight) return static_cast<int32_t>(i);
    sum += weight;
  }
  return 0;
}

void MNDummyData::SaveUserPetDataLocal(bool /*log*/) { petData.RefreshData(GetUserEqSlotIdx()); }

void MNDummyData::SaveData(DataType /*dataType*/, std::function<void(bool)> onComplete) {
  // The callback runs before SaveData returns, so callers must not count on a delay.
  if (onComplete) onComplete(false);
}

void MNDummyData::CompleteConvertData(std::function<void(bool)> onComplete) {
  if (onComplete) onComplete(false);
}

void MNDummyData::SetHeroIdx(int32_t heroIdx) {
  std::vector<int32_t>& heroes = userData.GetEqHeroList();
  const int32_t preset = GetUserEqSlotIdx();
  // An index outside the hero list is logged and changes nothing.
  if (preset < 0 || static_cast<std::size_t>(preset) >= heroes.size()) {
    Debug::LogError("MNDummyData::SetHeroIdx: preset " + std::to_string(preset) + " has no hero entry");
    return;
  }
  heroes[static_cast<std::size_t>(preset)] = heroIdx;
}
