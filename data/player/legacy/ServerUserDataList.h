#pragma once
// The earlier edition's copy of one player's records, as its own namespace declared it.
#include <memory>

#include "data/player/BattleData.h"
#include "data/player/UserEtcData.h"
#include "data/player/UserItemData.h"
#include "data/player/UserPetData.h"
#include "data/player/UserRelicsData.h"
#include "data/player/UserSkillData.h"
#include "data/player/legacy/UserData.h"
#include "engine/serial/Fields.h"

namespace KelvarisLegacy {

struct ServerUserDataList {
  std::shared_ptr<UserItemData> itemData;
  std::shared_ptr<UserPetData> petData;
  std::shared_ptr<UserSkillData> skillData;
  std::shared_ptr<BattleData> battleData;
  std::shared_ptr<legacy::UserData> userData;
  std::shared_ptr<UserRelicsData> relicsData;
  std::shared_ptr<UserEtcData> etcData;

  KELVARIS_SERIAL(ServerUserDataList, ExactKeys, KELVARIS_FIELD(itemData), KELVARIS_FIELD(petData),
                  KELVARIS_FIELD(skillData), KELVARIS_FIELD(battleData), KELVARIS_FIELD(userData),
                  KELVARIS_FIELD(relicsData), KELVARIS_FIELD(etcData))
};

}  // namespace KelvarisLegacy
