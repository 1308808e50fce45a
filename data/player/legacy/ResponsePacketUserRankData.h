#pragma once
// The legacy ranking answer. Declared for the studio connector's answer slot; nothing sends the request.
#include <cstdint>
#include <string>

#include "data/player/legacy/ResponsePacketDataUserRankData.h"
#include "engine/serial/Fields.h"

namespace KelvarisLegacy {

struct ResponsePacketUserRankData {
  int32_t code = 0;
  std::string msg;
  ResponsePacketDataUserRankData data;

  KELVARIS_SERIAL(ResponsePacketUserRankData, ExactKeys, KELVARIS_FIELD(code), KELVARIS_FIELD(msg),
                  KELVARIS_FIELD(data))
};

}  // namespace KelvarisLegacy
