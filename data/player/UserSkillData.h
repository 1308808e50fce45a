#pragma once
// The skill collection's saved form. The preset lists hold entries of _skillList itself, so the
// device form writes each entry once and refers to it from the preset lists.
#include <memory>
#include <vector>

#include "data/player/SkillData.h"
#include "engine/serial/Fields.h"

struct UserSkillData {
  std::vector<std::shared_ptr<SkillData>> _skillList;
  std::vector<std::shared_ptr<SkillData>> _eqSlotList;   // preset 0
  std::vector<std::shared_ptr<SkillData>> _eqSlotList2;  // preset 1
  std::vector<std::shared_ptr<SkillData>> _eqSlotList3;  // preset 2
  double lastSaveTime = 0;
  bool forceChanged = false;

  KELVARIS_SERIAL(UserSkillData, KELVARIS_FIELD(_skillList), KELVARIS_FIELD(_eqSlotList), KELVARIS_FIELD(_eqSlotList2),
                  KELVARIS_FIELD(_eqSlotList3), KELVARIS_FIELD(lastSaveTime), KELVARIS_FIELD(forceChanged))
};
