#pragma once
// The legacy "data/getUserData" body as a record (the intro writes its body by hand; nothing builds this).
#include <cstdint>
#include <string>

#include "online/RequestBase.h"

class LegacyServerUserDataRequest : public RequestBase {
 public:
  std::string token;

  explicit LegacyServerUserDataRequest(int32_t uid) : RequestBase(uid) {}

  KELVARIS_INFO_RECORD(LegacyServerUserDataRequest, ExactKeys, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(token))
};
