/*
 * Keeps a skill's cards, level and preset slots, and reads costs and damage from its table row.
 * Row loads that row on first use, and the card methods go through it. Id and Damage are const and
 * only read the cache, so Import or a card method must have filled it before them.
 */
#include "data/player/SSSkillData.h"

#include <string>

#include "data/player/RecordPair.h"
#include "data/player/SkillData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"

namespace {

using kelvaris::records::Link;

// The saved _idx holds the skill type, not the working idx, which has no link and is taken from
// the table row in Import.
constexpr auto kLinks = kelvaris::records::Links(
    Link(&SSSkillData::lv, &SkillData::_lv), Link(&SSSkillData::skillType, &SkillData::_idx),
    Link(&SSSkillData::cnt, &SkillData::_cnt), Link(&SSSkillData::eqIdx1, &SkillData::_eqIdx),
    Link(&SSSkillData::eqIdx2, &SkillData::_eqIdx2), Link(&SSSkillData::eqIdx3, &SkillData::_eqIdx3));

std::shared_ptr<const SpecSkillMetaData> LookUp(int32_t skillType) {
  auto spec = SpecDataManager::Instance();
  auto row = spec ? spec->GetSpecSkillData(static_cast<eSkillType>(skillType)) : nullptr;
  if (!row) Debug::LogError("Skill " + std::to_string(skillType) + ": no skill row");
  return row;
}

}  // namespace

const SpecSkillMetaData* SSSkillData::Row() {
  // A failed lookup leaves the cache empty, so the next call tries and logs again. The returned
  // pointer is owned by specSkill and is valid only while that holds the row.
  if (!specSkill) specSkill = LookUp(skillType);
  return specSkill.get();
}

int32_t SSSkillData::GetNeedCnt() { return GetNeedCnt(lv); }

int32_t SSSkillData::GetNeedCnt(int32_t level) {
  const SpecSkillMetaData* row = Row();
  if (row == nullptr) return 0;
  // Level 0 has its own price because the product would be 0 there. With needCardUpCnt 5, level 3
  // needs 15 cards.
  return level == 0 ? row->needCardFirst : level * row->needCardUpCnt;
}

void SSSkillData::AddCnt(int32_t addCnt) {
  cnt += addCnt;
  // With needCardFirst 1 and needCardUpCnt 2, adding 6 cards at level 0 spends 1, then 2, and
  // stops at level 2 with 3 of the 4 cards needed.
  for (int32_t need = GetNeedCnt(); cnt >= need; need = GetNeedCnt()) {
    // A need of 0 or less would raise levels forever.
    if (need <= 0) {
      Debug::LogError("Skill " + std::to_string(skillType) + ": card need " + std::to_string(need) +
                      " at level " + std::to_string(lv) + " is not positive; no further level");
      return;
    }
    cnt -= need;
    lv += 1;
  }
}

float SSSkillData::GetExpPer() {
  const int32_t need = GetNeedCnt();
  // The casts keep the fraction: 3 cards of 4 give 0.75, where integer division would give 0.
  return need > 0 ? static_cast<float>(cnt) / static_cast<float>(need) : 0.0f;
}

int32_t SSSkillData::GetColor() const {
  // Being const, this can't fill the cache, so it looks the row up on every call.
  auto row = LookUp(skillType);
  return row ? row->skillColor : 0;
}

int32_t SSSkillData::GetEqSlotIdx(int32_t eqSlotIndex) const {
  switch (eqSlotIndex) {
    case 0: return eqIdx1;
    case 1: return eqIdx2;
    case 2: return eqIdx3;
    // Not logged, and the same value as a stored -1, so callers can't tell a bad preset from an
    // empty one.
    default: return -1;
  }
}

void SSSkillData::SetEqSlotIdx(int32_t eqIdx, int32_t eqSlotIndex) {
  switch (eqSlotIndex) {
    case 0: eqIdx1 = eqIdx; break;
    case 1: eqIdx2 = eqIdx; break;
    case 2: eqIdx3 = eqIdx; break;
    default: Debug::LogError("SetEqSlotIdx: preset " + std::to_string(eqSlotIndex) + " is not 0..2");
  }
}

void SSSkillData::CopyFrom(const SSSkillData& skillData) {
  lv = skillData.lv;
  idx = skillData.idx;
  cnt = skillData.cnt;
  skillType = skillData.skillType;
  eqIdx1 = skillData.eqIdx1;
  eqIdx2 = skillData.eqIdx2;
  eqIdx3 = skillData.eqIdx3;
}

int32_t SSSkillData::Id() const { return specSkill ? specSkill->id : -1; }

float SSSkillData::Damage() const {
  if (!specSkill) {
    Debug::LogError("tlqkf");
    return 0.0f;
  }
  // With upValue 2, damage 10 and level 3 this gives 16.
  return specSkill->upValue * static_cast<float>(lv) + specSkill->damage;
}

void SSSkillData::Import(const SkillData& skillData) {
  kelvaris::records::ToWorking(kLinks, skillData, *this);
  // Must follow the copy, since Row looks up by the skillType just loaded. Without a row idx keeps
  // its earlier value.
  if (const SpecSkillMetaData* row = Row()) idx = row->id;
}

void SSSkillData::Export(SkillData& skillData) const { kelvaris::records::ToSaved(kLinks, *this, skillData); }
