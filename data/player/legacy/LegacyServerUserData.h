#pragma once
// The `data` of the legacy "data/getUserData" answer.
#include <memory>

#include "data/player/legacy/LegacyServerUserDataList.h"
#include "engine/serial/Fields.h"

struct LegacyServerUserData {
  std::shared_ptr<LegacyServerUserDataList> userData = std::make_shared<LegacyServerUserDataList>();

  KELVARIS_SERIAL(LegacyServerUserData, ExactKeys, KELVARIS_FIELD(userData))
};
