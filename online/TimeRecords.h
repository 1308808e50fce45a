#pragma once
// "time": the body is the text "{}"; the answer carries the server clock.
#include <cstdint>
#include <optional>

#include "online/ResponseBase.h"

class TimeInfo {
 public:
  int64_t serverTime = 0;  // Unix time in whole seconds

  KELVARIS_SERIAL(TimeInfo, KELVARIS_FIELD(serverTime))
};

class TimeInfoResponse : public ResponseBase {
 public:
  std::optional<TimeInfo> data;

  KELVARIS_SERIAL(TimeInfoResponse, KELVARIS_BASE(ResponseBase), KELVARIS_FIELD(data))
};
