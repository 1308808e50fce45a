#pragma once
// The answer envelope. Every answer record derives from it and adds its own `data`.
#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

class ResponseBase {
 public:
  int32_t code = 0;  // 200 success; 70000 from the save: the account is in use on another device
  std::string msg;   // nothing reads it

  KELVARIS_SERIAL(ResponseBase, KELVARIS_FIELD(code), KELVARIS_FIELD(msg))
};
