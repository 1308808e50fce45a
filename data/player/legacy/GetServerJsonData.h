/*
 * Joins a status code and message to the wrapped records; data starts as an allocated wrapper, so
 * a default-built answer can be followed without a null there.
 */
#pragma once
// The earlier edition's answer carrying a player's records.
#include <cstdint>
#include <memory>
#include <string>

#include "data/player/legacy/ServerUserData.h"
#include "engine/serial/Fields.h"

struct GetServerJsonData {
  int32_t code = 0;
  std::string msg;
  std::shared_ptr<KelvarisLegacy::ServerUserData> data = std::make_shared<KelvarisLegacy::ServerUserData>();

  KELVARIS_SERIAL(GetServerJsonData, ExactKeys, KELVARIS_FIELD(code), KELVARIS_FIELD(msg), KELVARIS_FIELD(data))
};
