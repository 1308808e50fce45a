#include "data/player/SSUserSkillData.h"

#include "data/player/EntryLists.h"
#include "data/player/UserSkillData.h"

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
