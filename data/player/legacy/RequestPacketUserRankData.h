#pragma once
// The earlier edition's ranking upload: account, token, best stage and the player's picture. Nothing sends it.
#include <cstdint>
#include <string>

#include "data/player/legacy/UserRankData.h"
#include "engine/serial/Fields.h"

namespace KelvarisLegacy {

struct RequestPacketUserRankData {
  int32_t uid = 0;
  std::string token;
  int32_t stage = 0;
  UserRankData data;

  KELVARIS_SERIAL(RequestPacketUserRankData, ExactKeys, KELVARIS_FIELD(uid), KELVARIS_FIELD(token),
                  KELVARIS_FIELD(stage), KELVARIS_FIELD(data))
};

}  // namespace KelvarisLegacy
