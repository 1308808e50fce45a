// The skill collection, the slots of the current preset and the skill damage multiplier.
#include "data/player/MNData.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "battle/units/HeroEntity.h"
#include "data/player/SSPetData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/core/Debug.h"
#include "engine/text/EnumNames.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "screens/CvsInven.h"

namespace {

using SkillPtr = std::shared_ptr<SSSkillData>;

// Slots are numbered from 1 to this count; an entry outside every slot of a preset carries -1.
constexpr int32_t kSlotCount = 4;
// Skill types from this value up are passive; SetAllSkillLevel holds them at level 1.
constexpr int32_t kPassiveTypeStart = 100;
constexpr int32_t kSkillPet = 10;

bool ValidSlot(int32_t eqIdx) { return eqIdx >= 1 && eqIdx <= kSlotCount; }

// The stage hero fights with the player's store; another store's slots are not its business.
void TellHeroSkillsChanged(const MNData& store) {
  if (!store.IsPlayerStore()) return;
  if (HeroEntity* hero = MNGame::StageHero()) hero->SkillEquipped();
}

}  // namespace

// ---- One skill

std::shared_ptr<SSSkillData> MNData::GetSkillData(eSkillType skillType) {
  // Compares the stored integer type with the enum and skips null entries. The first match wins,
  // and null means that the player has no entry of this type.
  const auto type = static_cast<int32_t>(skillType);
  for (const SkillPtr& entry : skillData.skillList) {
    if (entry && entry->skillType == type) return entry;
  }
  return nullptr;
}

// Searches by idx, the row id in the skill table, and not by skillType; the two overloads differ
// only in the argument type, so a plain integer always means a row id.
std::shared_ptr<SSSkillData> MNData::GetSkillData(int32_t skillId) {
  for (const SkillPtr& entry : skillData.skillList) {
    if (entry && entry->idx == skillId) return entry;
  }
  return nullptr;
}

// 0 stands both for a missing entry and for an entry still at level 0; use GetSkillData to tell
// them apart.
int32_t MNData::GetSkillLevel(eSkillType skillType) {
  const SkillPtr entry = GetSkillData(skillType);
  return entry ? entry->lv : 0;
}

float MNData::GetSkillExpPer(eSkillType skillType) {
  const SkillPtr entry = GetSkillData(skillType);
  return entry ? entry->GetExpPer() : 0.0f;
}

// Asks the skill table and not the player's entries, so it also works for skills without an entry.
// A missing row or table is logged and gives 0.
int32_t MNData::GetSkillId(eSkillType skillType) const {
  auto spec = SpecDataManager::Instance();
  if (auto row = spec ? spec->GetSpecSkillData(skillType) : nullptr) return row->id;
  Debug::LogError("Failed to Get Skill Id of skill type " + engine::text::EnumToString(skillType) +
                  " :: " + (spec ? "no skill row has it" : "no spec store"));
  return 0;
}

eSkillType MNData::GetSkillType(int32_t skillId) const {
  auto spec = SpecDataManager::Instance();
  if (auto row = spec ? spec->GetSpecSkillData(skillId) : nullptr) return row->skillType;
  Debug::LogError("Failed to Get Skill Type of skill id " + std::to_string(skillId) + " :: " +
                  (spec ? "no skill row has it" : "no spec store"));
  return eSkillType::None;
}

// A missing entry is not created: the cards are logged as not added. The open inventory is
// refreshed in either case.
void MNData::AddSkillCnt(eSkillType skillType, int32_t addCnt) {
  if (const SkillPtr entry = GetSkillData(skillType)) {
    entry->AddCnt(addCnt);
  } else {
    Debug::LogError("AddSkillCnt: no entry of skill " + engine::text::EnumToString(skillType) + "; " +
                    std::to_string(addCnt) + " cards not added");
  }
  if (CvsInven* menu = CvsInven::ins.get()) {
    menu->RefreshSkill();
    menu->RefreshNoti();
  }
}

// ---- Slots of the current preset

bool MNData::IsEqSkill(int32_t eqIdx) { return GetEqData(eqIdx) != nullptr; }

// Matches the slot number that each entry holds for the current preset; the position in the list
// says nothing about the slot.
std::shared_ptr<SSSkillData> MNData::GetEqData(int32_t eqIdx) {
  const int32_t preset = GetUserEqSlotIdx();
  for (const SkillPtr& entry : GetUserEqSkillList()) {
    if (entry && entry->GetEqSlotIdx(preset) == eqIdx) return entry;
  }
  return nullptr;
}

bool MNData::IsEqSkill(eSkillType skillType) {
  const auto type = static_cast<int32_t>(skillType);
  const SSUserSkillData::List& list = GetUserEqSkillList();
  return std::any_of(list.begin(), list.end(), [&](const SkillPtr& e) { return e && e->skillType == type; });
}

bool MNData::IsSkillEquipped(int32_t skillType) const {
  return skillData.IsSkillEquipped(GetUserEqSlotIdx(), skillType);
}

// The parameter hides the member of the same name; the call goes on to the overload that takes a
// type.
bool MNData::IsSkillEquipped(const SSSkillData& skillData) const { return IsSkillEquipped(skillData.skillType); }

void MNData::EqSkill(eSkillType skillType, int32_t eqIdx) {
  const int32_t preset = GetUserEqSlotIdx();
  if (!ValidSlot(eqIdx) || skillData.GetEqSlot(preset) == nullptr) {
    Debug::LogError("EqSkill: slot " + std::to_string(eqIdx) + " of preset " + std::to_string(preset) +
                    " does not exist; nothing equipped");
    return;
  }
  // The slot is emptied before the new skill is looked up, so a skill without an entry still
  // leaves the slot empty.
  if (IsEqSkill(eqIdx)) UnEqSkill(eqIdx);
  const SkillPtr entry = GetSkillData(skillType);
  if (!entry) {
    Debug::LogError("SKILL DATA NULL EXCEPTION" + engine::text::EnumToString(skillType));
    return;
  }
  // A slot is recorded twice, as a number in the entry and as membership of the preset's list.
  // GetEqData needs both, so both change before the slot table is rebuilt.
  entry->SetEqSlotIdx(eqIdx, preset);
  skillData.AddEqSlot(preset, entry);
  RefreshSkillSlotDic();
  TellHeroSkillsChanged(*this);
}

void MNData::UnEqSkill(eSkillType skillType) {
  const auto type = static_cast<int32_t>(skillType);
  const SSUserSkillData::List& list = GetUserEqSkillList();
  auto it = std::find_if(list.begin(), list.end(), [&](const SkillPtr& e) { return e && e->skillType == type; });
  if (it == list.end()) return;
  // Keeps its own pointer, because list is a reference to the preset's list and removing the entry
  // can invalidate the iterator.
  const SkillPtr entry = *it;
  const int32_t preset = GetUserEqSlotIdx();
  entry->SetEqSlotIdx(-1, preset);
  skillData.RemoveEqSlot(preset, *entry);
  RefreshSkillSlotDic();
  TellHeroSkillsChanged(*this);
}

void MNData::UnEqSkill(int32_t eqIdx) {
  const SkillPtr entry = GetEqData(eqIdx);
  // An empty slot ends here, without a refresh or a notice to the hero.
  if (!entry) return;
  const int32_t preset = GetUserEqSlotIdx();
  entry->SetEqSlotIdx(-1, preset);
  skillData.RemoveEqSlot(preset, *entry);
  RefreshSkillSlotDic();
  TellHeroSkillsChanged(*this);
}

// Takes the lowest free slot of the current preset, so with 2 and 4 in use the skill goes to 1. A
// full preset is left unchanged.
void MNData::LevelSkillEq(const SSSkillData& skillData) {
  if (GetUserEqSkillList().size() >= static_cast<size_t>(kSlotCount)) return;
  for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
    if (!IsEqSkill(slot)) {
      EqSkill(static_cast<eSkillType>(skillData.skillType), slot);
      return;
    }
  }
}

// Rebuilds all four places from the entries, with -1 for an empty one, so it must run after every
// change of slots. Only the player's store redraws the icons on screen.
void MNData::RefreshSkillSlotDic() {
  for (int32_t slot = 1; slot <= kSlotCount; ++slot) {
    const SkillPtr entry = GetEqData(slot);
    _skillSlotDic[slot] = entry ? entry->skillType : -1;
  }
  if (IsPlayerStore() && CvsInGame::ins) CvsInGame::ins->RefreshSkillIcon();
}

void MNData::SetAllSkillLevel(int32_t lv) {
  for (const SkillPtr& entry : skillData.skillList) {
    // With lv 5, an entry of type 6 goes to 5 and one of type 100 to 1.
    if (entry) entry->lv = entry->skillType >= kPassiveTypeStart ? 1 : lv;
  }
  skillData.InitDataSetting();
}

// ---- Damage multiplier

float MNData::GetSkillTypeDamagePer(int32_t skillType, int32_t skillIdx) const {
  // Bonuses are added to a base of 1, not multiplied together. With relic 15, two equipped skills
  // of colour 1 and hero 1, skill type 1 gets 1 + 0.2 + 0.5 = 1.7.
  float m = 1.0f;
  int32_t colourRelic = 0;
  switch (skillType) {
    case 1: colourRelic = 15; break;
    case 2: colourRelic = 16; break;
    case 3: colourRelic = 27; break;
    default: break;
  }
  if (colourRelic != 0 && relicsData.GetEqRelicsData(colourRelic)) {
    int32_t n = 0;
    if (const SSUserSkillData::List* list = skillData.GetEqSlot(GetUserEqSlotIdx())) {
      for (const SkillPtr& entry : *list) {
        // skillType here is a colour, compared with GetColor(), and not an eSkillType. Every
        // equipped skill of that colour counts, whichever skill is asking.
        if (entry && entry->GetColor() == skillType) ++n;
      }
    }
    // This assigns where the later bonuses add, so it has to stay ahead of them or it would
    // discard them.
    m = 1.0f + 0.1f * static_cast<float>(n);
  }

  // The pet value is a percentage: 10 adds 0.1.
  if (std::shared_ptr<SSPetData> pet = petData.GetEqPetData(kSkillPet)) m += pet->GetPetValue() * 0.01f;

  if (HasHero(1) && skillType == 1) m += 0.5f;
  if (HasHero(2) && skillType == 2) m += 0.5f;
  if (HasHero(3) && (skillType == 1 || skillType == 2)) m += 0.25f;
  if (HasHero(4) && skillType == 3) m += 1.0f;
  // Heroes 5 to 8 count for every colour and stack: owning all four adds 0.3 × 3 + 0.7 = 1.6.
  if (HasHero(5)) m += 0.3f;
  if (HasHero(6)) m += 0.3f;
  if (HasHero(7)) m += 0.3f;
  if (HasHero(8)) m += 0.7f;

  struct SkillRelic {
    int32_t relic;
    int32_t skillIdx;
  };
  // Pairs a relic with the row id of the one skill it strengthens. A caller passing -1 matches no
  // pair and gets none of these bonuses.
  static constexpr SkillRelic kSkillRelics[] = {{23, 2}, {24, 5}, {25, 8}, {26, 11}, {33, 15}};
  for (const SkillRelic& r : kSkillRelics) {
    if (skillIdx == r.skillIdx && relicsData.GetEqRelicsData(r.relic)) m += 0.5f;
  }
  return m;
}
