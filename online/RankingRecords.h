#pragma once
// "rankings/weekly": one call uploads the player's entry and fetches the list. Also the ranking
// records that nothing builds.
//
// The build's element records (ItemData, PetData, SkillData, RelicsData) belong to the player-data
// model; until their classes stand, each element is held as its JSON value.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/serial/Json.h"
#include "online/RequestBase.h"
#include "online/ResponseBase.h"

// The public build of a player, travelling as JSON text inside RankInfo::userInfo.
class RankUserInfo {
 public:
  int32_t heroIdx = 0;
  int32_t wingIdx = 0;
  int32_t level = 0;  // never set by the upload
  int32_t rbLv = 0;
  std::vector<engine::serial::Json> items;   // ItemData of the six slots
  std::vector<engine::serial::Json> pets;    // PetData of the current preset
  std::vector<engine::serial::Json> skills;  // SkillData equipped
  std::vector<engine::serial::Json> relics;  // RelicsData of the current preset
  std::vector<int32_t> heroes;               // owned heroes other than hero 0

  KELVARIS_SERIAL(RankUserInfo, KELVARIS_FIELD(heroIdx), KELVARIS_FIELD(wingIdx), KELVARIS_FIELD(level),
                  KELVARIS_FIELD(rbLv), KELVARIS_FIELD(items), KELVARIS_FIELD(pets), KELVARIS_FIELD(skills),
                  KELVARIS_FIELD(relics), KELVARIS_FIELD(heroes))
};

// A ranking entry.
class RankInfo {
 public:
  int32_t uid = 0;
  int32_t server = 0;  // always 0
  int32_t lv = 0;
  float wRate = 0.0f;  // never set
  std::string userInfo;  // the JSON text of a RankUserInfo
  std::optional<RankUserInfo> rankUserInfo;  // parsed from userInfo on receipt; not serialised

  KELVARIS_SERIAL(RankInfo, KELVARIS_FIELD(uid), KELVARIS_FIELD(server), KELVARIS_FIELD(lv), KELVARIS_FIELD(wRate),
                  KELVARIS_FIELD(userInfo, JsonText))
};

class UpdateWeeklyRankingRequest : public RequestBase {
 public:
  std::string key;  // "STG_RANKING_1"
  int32_t score = 0;
  int32_t update = 0;  // 1 when data is given
  int32_t week = 0;    // never set
  std::optional<RankInfo> data;

  UpdateWeeklyRankingRequest() = default;
  explicit UpdateWeeklyRankingRequest(int32_t uid) : RequestBase(uid) {}

  KELVARIS_INFO_RECORD(UpdateWeeklyRankingRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(key),
                       KELVARIS_FIELD(score), KELVARIS_FIELD(update), KELVARIS_FIELD(week), KELVARIS_FIELD(data))
};

class UserRankingInfo {
 public:
  int32_t rank = 0;
  std::string nickName;
  int32_t score = 0;
  std::optional<RankInfo> data;  // null for the player's own row without an entry

  KELVARIS_SERIAL(UserRankingInfo, KELVARIS_FIELD(rank), KELVARIS_FIELD(nickName), KELVARIS_FIELD(score),
                  KELVARIS_FIELD(data))
};

class WeeklyRankingInfo {
 public:
  UserRankingInfo myInfo;
  int32_t weekNumber = 0;
  int32_t totalUserCount = 0;
  std::vector<UserRankingInfo> rankings;

  KELVARIS_SERIAL(WeeklyRankingInfo, KELVARIS_FIELD(myInfo), KELVARIS_FIELD(weekNumber),
                  KELVARIS_FIELD(totalUserCount), KELVARIS_FIELD(rankings))
};

class WeeklyRankingResponse : public ResponseBase {
 public:
  std::optional<WeeklyRankingInfo> data;

  KELVARIS_SERIAL(WeeklyRankingResponse, KELVARIS_BASE(ResponseBase), KELVARIS_FIELD(data))
};

// Nothing builds the records below.
class ScoreRequest {
 public:
  std::string nickname;
  int32_t score = 0;

  KELVARIS_SERIAL(ScoreRequest, KELVARIS_FIELD(nickname), KELVARIS_FIELD(score))
};

class SearchDailyRankingRequest : public RequestBase {
 public:
  std::string key;

  SearchDailyRankingRequest() = default;
  explicit SearchDailyRankingRequest(int32_t uid) : RequestBase(uid) {}

  KELVARIS_INFO_RECORD(SearchDailyRankingRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(key))
};

class SearchWeeklyRankingRequest : public RequestBase {
 public:
  std::string key;

  SearchWeeklyRankingRequest() = default;
  explicit SearchWeeklyRankingRequest(int32_t uid) : RequestBase(uid) {}

  KELVARIS_INFO_RECORD(SearchWeeklyRankingRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(key))
};
