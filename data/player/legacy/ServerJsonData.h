#pragma once
// The earlier edition's save envelope: platform, device, account, token and the records.
#include <cstdint>
#include <memory>
#include <string>

#include "data/player/legacy/ServerUserData.h"
#include "engine/serial/Fields.h"

namespace KelvarisLegacy {

struct ServerJsonData {
  std::string p;
  std::string d;
  int32_t uid = 0;
  std::string token;
  std::shared_ptr<ServerUserData> data = std::make_shared<ServerUserData>();

  KELVARIS_SERIAL(ServerJsonData, ExactKeys, KELVARIS_FIELD(p), KELVARIS_FIELD(d), KELVARIS_FIELD(uid),
                  KELVARIS_FIELD(token), KELVARIS_FIELD(data))
};

}  // namespace KelvarisLegacy
