#pragma once
// "users/lobby": the server copy of every saved record, the nickname and the post-box flag. The body
// is a plain RequestBase with the signed-in uid.
//
// The saved records (NewUserData, BattleData, ...) belong to the player-data model; until their
// classes stand, each category is held as its JSON value (null when the player never saved it), which
// the merge reads with the records' own field lists.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/Json.h"
#include "online/PurchaseData.h"
#include "online/ResponseBase.h"

class UserServerData {
 public:
  engine::serial::Json user;    // NewUserData, category "user"
  engine::serial::Json battle;  // BattleData
  engine::serial::Json skill;   // UserSkillData
  engine::serial::Json item;    // UserItemData
  engine::serial::Json relics;  // UserRelicsData
  engine::serial::Json pet;     // UserPetData
  engine::serial::Json time;    // TimeData
  std::optional<std::vector<PurchaseData>> purchases;
  engine::serial::Json comp;  // CompensationEnhanceData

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
