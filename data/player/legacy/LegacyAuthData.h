#pragma once
// The `data` of the legacy "auth/login" answer: the account on the legacy server and its token.
#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

struct LegacyAuthData {
  int32_t created = 0;  // not read
  int32_t isNew = 0;    // 1: the id has no account on the legacy server
  std::string token;
  int32_t uid = 0;
  double time = 0.0;          // not read
  int32_t save_duration = 0;  // not read

  KELVARIS_SERIAL(LegacyAuthData, ExactKeys, KELVARIS_FIELD(created), KELVARIS_FIELD(isNew), KELVARIS_FIELD(token),
                  KELVARIS_FIELD(uid), KELVARIS_FIELD(time), KELVARIS_FIELD(save_duration))
};
