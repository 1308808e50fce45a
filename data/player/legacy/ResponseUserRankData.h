#pragma once
// One row of the legacy ranking: the player's picture, best stage, rank and nickname.
#include <cstdint>
#include <string>

#include "data/player/legacy/UserRankData.h"
#include "engine/serial/Fields.h"

namespace KelvarisLegacy {

struct ResponseUserRankData {
  UserRankData data;
  int32_t stage = 0;
  int32_t rank = 0;
  std::string nickname;

  KELVARIS_SERIAL(ResponseUserRankData, ExactKeys, KELVARIS_FIELD(data), KELVARIS_FIELD(stage), KELVARIS_FIELD(rank),
                  KELVARIS_FIELD(nickname))
};

}  // namespace KelvarisLegacy
