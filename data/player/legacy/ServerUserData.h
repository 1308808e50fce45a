#pragma once
// The earlier edition's wrapper around a player's records.
#include <memory>

#include "data/player/legacy/ServerUserDataList.h"
#include "engine/serial/Fields.h"

namespace KelvarisLegacy {

struct ServerUserData {
  std::shared_ptr<ServerUserDataList> userData = std::make_shared<ServerUserDataList>();

  KELVARIS_SERIAL(ServerUserData, ExactKeys, KELVARIS_FIELD(userData))
};

}  // namespace KelvarisLegacy
