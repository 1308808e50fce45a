#pragma once
// The legacy server's answer records the connector reads itself: an error record (code 0 = success).
// Keys are read exactly.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/serial/Fields.h"

namespace Zandrel {

// The base of the legacy server's answer records.
struct ProtocolModel {
  KELVARIS_SERIAL(ProtocolModel, ExactKeys)
};

struct ResponseErrorDetail : ProtocolModel {
  int32_t code = 0;
  std::string name;
  std::string message;
  KELVARIS_SERIAL(ResponseErrorDetail, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(code),
                  KELVARIS_FIELD(name), KELVARIS_FIELD(message))
};

struct ResponseError : ProtocolModel {
  std::optional<ResponseErrorDetail> error;  // absent: success
  KELVARIS_SERIAL(ResponseError, ExactKeys, KELVARIS_BASE(ProtocolModel), KELVARIS_FIELD(error))
};

}  // namespace Zandrel
