#pragma once
// The `data` of the legacy ranking answer: the player's own row and the list.
#include <vector>

#include "data/player/legacy/ResponseUserRankData.h"
#include "engine/serial/Fields.h"

namespace KelvarisLegacy {

struct ResponsePacketDataUserRankData {
  ResponseUserRankData my_rank_info;
  std::vector<ResponseUserRankData> ranking_list;

  KELVARIS_SERIAL(ResponsePacketDataUserRankData, ExactKeys, KELVARIS_FIELD(my_rank_info), KELVARIS_FIELD(ranking_list))
};

}  // namespace KelvarisLegacy
