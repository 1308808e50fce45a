/*
 * Keeps the skill list and three preset lists that point into it, so a change to a skill shows in
 * each preset holding it. GetEqSlot turns a preset index into its list, and the add, remove and
 * query methods go through it; for a refused index they do nothing or answer false.
 */
#include "data/player/SSUserSkillData.h"

#include <algorithm>

#include "data/player/EntryLists.h"
#include "data/player/ItemRules.h"
#include "data/player/UserSkillData.h"

SSUserSkillData::List* SSUserSkillData::GetEqSlot(int32_t userEqSlotIdx) {
  switch (userEqSlotIdx) {
    case 0: return &eqSlot1;
    case 1: return &eqSlot2;
    case 2: return &eqSlot3;
    default: kelvaris::records::ValidPreset(userEqSlotIdx, "SSUserSkillData"); return nullptr;
  }
}

const SSUserSkillData::List* SSUserSkillData::GetEqSlot(int32_t userEqSlotIdx) const {
  return const_cast<SSUserSkillData*>(this)->GetEqSlot(userEqSlotIdx);
}

void SSUserSkillData::AddEqSlot(int32_t idx, std::shared_ptr<SSSkillData> skillData) {
  // The pointer is stored as given, so it has to be an entry of skillList; changes to the skill
  // would not reach a separate copy.
  if (List* list = GetEqSlot(idx)) list->push_back(std::move(skillData));
}

void SSUserSkillData::RemoveEqSlot(int32_t idx, const SSSkillData& skillData) {
  List* list = GetEqSlot(idx);
  if (list == nullptr) return;
  // Entries are matched by idx and not by address, so skillData may be another object for the same
  // row.
  auto it = std::find_if(list->begin(), list->end(), [&](const auto& e) { return e && e->idx == skillData.idx; });
  if (it != list->end()) list->erase(it);
}

bool SSUserSkillData::IsSkillEquipped(int32_t idx, int32_t skillType) const {
  const List* list = GetEqSlot(idx);
  return list != nullptr &&
         std::any_of(list->begin(), list->end(), [&](const auto& e) { return e && e->skillType == skillType; });
}

bool SSUserSkillData::IsSkillEquipped(int32_t idx, const SSSkillData& skillData) const {
  return IsSkillEquipped(idx, skillData.skillType);
}

void SSUserSkillData::InitDataSetting() {
  for (List* preset : {&eqSlot1, &eqSlot2, &eqSlot3}) {
    // Needed after skillList gets new objects, since the presets would otherwise keep the old ones
    // alive and miss later changes.
    kelvaris::records::Rebind(skillList, *preset, [](const SSSkillData& e) { return e.idx; });
  }
}

void SSUserSkillData::Import(const UserSkillData& data) {
  lastSaveTime = data.lastSaveTime;
  kelvaris::records::ImportShared(data._skillList, {&data._eqSlotList, &data._eqSlotList2, &data._eqSlotList3},
                                  skillList, {&eqSlot1, &eqSlot2, &eqSlot3});
}

void SSUserSkillData::Export(UserSkillData& data) const {
  data.lastSaveTime = lastSaveTime;
  kelvaris::records::ExportShared(skillList, {&eqSlot1, &eqSlot2, &eqSlot3}, data._skillList,
                                  {&data._eqSlotList, &data._eqSlotList2, &data._eqSlotList3});
}
