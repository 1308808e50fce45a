/*
 * Joins a status code and message to a post box that starts allocated and empty, so a
 * default-built answer already has a list to walk.
 */
#pragma once
// The earlier edition's post-box answer.
#include <cstdint>
#include <memory>
#include <string>

#include "data/player/legacy/UserPostBox.h"
#include "engine/serial/Fields.h"

struct GetServerPostBoxJsonData {
  int32_t code = 0;
  std::string msg;
  std::shared_ptr<UserPostBox> data = std::make_shared<UserPostBox>();

  KELVARIS_SERIAL(GetServerPostBoxJsonData, ExactKeys, KELVARIS_FIELD(code), KELVARIS_FIELD(msg), KELVARIS_FIELD(data))
};
