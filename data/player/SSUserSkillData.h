#pragma once
// The skill collection's working copy. The preset lists hold entries of skillList itself.
#include <memory>
#include <vector>

#include "data/player/SSSkillData.h"

struct UserSkillData;

struct SSUserSkillData {
  std::vector<std::shared_ptr<SSSkillData>> skillList;
  std::vector<std::shared_ptr<SSSkillData>> eqSlot1;  // preset 0
  std::vector<std::shared_ptr<SSSkillData>> eqSlot2;  // preset 1
  std::vector<std::shared_ptr<SSSkillData>> eqSlot3;  // preset 2
  double lastSaveTime = 0;

  // Fresh entries; an entry joins each preset list whose saved list holds its skill type.
  void Import(const UserSkillData& data);
  // Reuses the saved entries where it can; the saved preset lists come out in skill-list order.
  void Export(UserSkillData& data) const;
};
