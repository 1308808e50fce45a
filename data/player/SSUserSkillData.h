#pragma once
// The skill collection's working copy. The preset lists hold entries of skillList itself. A preset
// index other than 0..2 is refused (logged) by every list operation.
#include <cstdint>
#include <memory>
#include <vector>

#include "data/player/SSSkillData.h"

struct UserSkillData;

struct SSUserSkillData {
  using List = std::vector<std::shared_ptr<SSSkillData>>;

  List skillList;
  List eqSlot1;  // preset 0
  List eqSlot2;  // preset 1
  List eqSlot3;  // preset 2
  double lastSaveTime = 0;

  // The list of preset 0..2; null for another index.
  List* GetEqSlot(int32_t userEqSlotIdx);
  const List* GetEqSlot(int32_t userEqSlotIdx) const;
  // Appends without checking for an entry already there.
  void AddEqSlot(int32_t idx, std::shared_ptr<SSSkillData> skillData);
  // Removes the first entry with the same row id.
  void RemoveEqSlot(int32_t idx, const SSSkillData& skillData);
  bool IsSkillEquipped(int32_t idx, int32_t skillType) const;
  bool IsSkillEquipped(int32_t idx, const SSSkillData& skillData) const;
  // Re-binds the preset lists, by row id, to the current entries of skillList.
  void InitDataSetting();

  // Fresh entries; an entry joins each preset list whose saved list holds its skill type.
  void Import(const UserSkillData& data);
  // Reuses the saved entries where it can; the saved preset lists come out in skill-list order.
  void Export(UserSkillData& data) const;
};
