#pragma once
// The skill collection's saved form. The preset lists hold entries of _skillList itself, so the
// device form writes each entry once and refers to it from the preset lists.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "data/player/EntryLists.h"
#include "data/player/SkillData.h"
#include "engine/serial/Fields.h"

struct UserSkillData {
  std::vector<std::shared_ptr<SkillData>> _skillList;
  std::vector<std::shared_ptr<SkillData>> _eqSlotList;   // preset 0
  std::vector<std::shared_ptr<SkillData>> _eqSlotList2;  // preset 1
  std::vector<std::shared_ptr<SkillData>> _eqSlotList3;  // preset 2
  double lastSaveTime = 0;
  bool forceChanged = false;

  // Appends to the list of preset 0..2; any other index changes nothing.
  void AddEqSlot(int32_t idx, std::shared_ptr<SkillData> skillData) {
    std::vector<std::shared_ptr<SkillData>>* lists[] = {&_eqSlotList, &_eqSlotList2, &_eqSlotList3};
    if (idx >= 0 && idx < 3) lists[idx]->push_back(std::move(skillData));
  }
  // Re-binds the preset lists, by skill type, to the entries of _skillList (after a read or a build).
  void InitDataSetting() {
    for (auto* preset : {&_eqSlotList, &_eqSlotList2, &_eqSlotList3}) {
      kelvaris::records::Rebind(_skillList, *preset, [](const SkillData& e) { return e._idx; });
    }
  }

  KELVARIS_SERIAL(UserSkillData, KELVARIS_FIELD(_skillList), KELVARIS_FIELD(_eqSlotList), KELVARIS_FIELD(_eqSlotList2),
                  KELVARIS_FIELD(_eqSlotList3), KELVARIS_FIELD(lastSaveTime), KELVARIS_FIELD(forceChanged))
};
