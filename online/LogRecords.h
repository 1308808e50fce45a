/*
 * Defines three log request bodies that add their own fields to RequestBase and can take the user
 * id on construction. Each lists its base and fields in KELVARIS_INFO_RECORD, whose ToJsonValue
 * override writes the actual class even through a base reference. The pack log nests a separate
 * record for its details.
 */
#pragma once
// Log requests of the protocol's vocabulary; nothing builds or sends them.
//
// RewardData belongs to the player-data model; until its class stands, each reward line is held as
// its JSON value.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/serial/Json.h"
#include "online/RequestBase.h"

class CustomPackLogRequest : public RequestBase {
 public:
  std::string pack_type;
  int32_t level = 0;
  int64_t coin = 0;
  int64_t jewel = 0;
  int64_t crown = 0;
  std::vector<int32_t> card;

  CustomPackLogRequest() = default;
  explicit CustomPackLogRequest(int32_t uid) : RequestBase(uid) {}

  // This list decides what is written: a member added above but not named here would be missing
  // from the JSON.
  KELVARIS_INFO_RECORD(CustomPackLogRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(pack_type),
                       KELVARIS_FIELD(level), KELVARIS_FIELD(coin), KELVARIS_FIELD(jewel), KELVARIS_FIELD(crown),
                       KELVARIS_FIELD(card))
};

class OpenPackLog {
 public:
  std::string cid;
  std::string loc;
  std::vector<engine::serial::Json> rewards;  // RewardData

  // The plain macro is enough here, as this record has no base and is held by value, not through
  // an InfoBase.
  KELVARIS_SERIAL(OpenPackLog, KELVARIS_FIELD(cid), KELVARIS_FIELD(loc), KELVARIS_FIELD(rewards))
};

class OpenPackLogRequest : public RequestBase {
 public:
  std::string category;
  OpenPackLog logs;

  OpenPackLogRequest() = default;
  explicit OpenPackLogRequest(int32_t uid) : RequestBase(uid) {}

  KELVARIS_INFO_RECORD(OpenPackLogRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(category),
                       KELVARIS_FIELD(logs))
};

class TutorialLogRequest : public RequestBase {
 public:
  int32_t step = 0;
  std::vector<int32_t> value;

  TutorialLogRequest() = default;
  explicit TutorialLogRequest(int32_t uid) : RequestBase(uid) {}

  KELVARIS_INFO_RECORD(TutorialLogRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(step), KELVARIS_FIELD(value))
};
