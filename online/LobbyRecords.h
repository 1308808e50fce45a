#pragma once
// "users/lobby": the server copy of every saved record, the nickname and the post-box flag. The body
// is a plain RequestBase with the signed-in uid.
//
// Each category is read into its record as the answer arrives (null when the player never saved it):
// a category that is there but does not read as its record fails the whole answer, so a record the
// client cannot read is never mistaken for one the server does not have.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "data/player/BattleData.h"
#include "data/player/CompensationEnhanceData.h"
#include "data/player/NewUserData.h"
#include "data/player/TimeData.h"
#include "data/player/UserItemData.h"
#include "data/player/UserPetData.h"
#include "data/player/UserRelicsData.h"
#include "data/player/UserSkillData.h"
#include "online/PurchaseData.h"
#include "online/ResponseBase.h"

class UserServerData {
 public:
  std::shared_ptr<NewUserData> user;      // category "user"
  std::shared_ptr<BattleData> battle;     // "battle"
  std::shared_ptr<UserSkillData> skill;   // "skill"
  std::shared_ptr<UserItemData> item;     // "item"
  std::shared_ptr<UserRelicsData> relics; // "relics"
  std::shared_ptr<UserPetData> pet;       // "pet"
  std::shared_ptr<TimeData> time;         // "time"
  std::optional<std::vector<PurchaseData>> purchases;
  std::shared_ptr<CompensationEnhanceData> comp;  // "comp"

  // Whether the server holds any record of this player at all.
  bool HoldsAny() const { return user || battle || skill || item || relics || pet || time || purchases || comp; }

  KELVARIS_SERIAL(UserServerData, KELVARIS_FIELD(user), KELVARIS_FIELD(battle), KELVARIS_FIELD(skill),
                  KELVARIS_FIELD(item), KELVARIS_FIELD(relics), KELVARIS_FIELD(pet), KELVARIS_FIELD(time),
                  KELVARIS_FIELD(purchases), KELVARIS_FIELD(comp))
};

class LobbyInfo {
 public:
  std::optional<UserServerData> UserData;  // null for a player without a server record
  std::string nickname;
  int32_t weekNumber = 0;  // nothing reads it
  int32_t existsPost = 0;  // 1: mail is waiting

  KELVARIS_SERIAL(LobbyInfo, KELVARIS_FIELD(UserData), KELVARIS_FIELD(nickname), KELVARIS_FIELD(weekNumber),
                  KELVARIS_FIELD(existsPost))
};

class LobbyInfoResponse : public ResponseBase {
 public:
  std::optional<LobbyInfo> data;

  KELVARIS_SERIAL(LobbyInfoResponse, KELVARIS_BASE(ResponseBase), KELVARIS_FIELD(data))
};
