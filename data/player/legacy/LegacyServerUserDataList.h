/*
 * Groups seven separately held records whose pointers start null, so each must be tested before
 * use. Member names double as the JSON keys and are matched with case, so renaming one changes the
 * format.
 */
#pragma once
// The legacy server's copy of one player's records. Any of them may be missing (null).
#include <memory>

#include "data/player/BattleData.h"
#include "data/player/UserEtcData.h"
#include "data/player/UserItemData.h"
#include "data/player/UserPetData.h"
#include "data/player/UserRelicsData.h"
#include "data/player/UserSkillData.h"
#include "data/player/legacy/UserData.h"
#include "engine/serial/Fields.h"

struct LegacyServerUserDataList {
  std::shared_ptr<UserItemData> itemData;
  std::shared_ptr<UserPetData> petData;
  std::shared_ptr<UserSkillData> skillData;
  std::shared_ptr<BattleData> battleData;
  // The qualifier selects the earlier edition's record, which has its own namespace.
  std::shared_ptr<legacy::UserData> userData;
  std::shared_ptr<UserRelicsData> relicsData;
  // Its values are doubles; UserEtcData::LoadData narrows them to int.
  std::shared_ptr<UserEtcData> etcData;  // legacy int preferences

  KELVARIS_SERIAL(LegacyServerUserDataList, ExactKeys, KELVARIS_FIELD(itemData), KELVARIS_FIELD(petData),
                  KELVARIS_FIELD(skillData), KELVARIS_FIELD(battleData), KELVARIS_FIELD(userData),
                  KELVARIS_FIELD(relicsData), KELVARIS_FIELD(etcData))
};
