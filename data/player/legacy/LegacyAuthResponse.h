#pragma once
// The legacy "auth/login" answer. Its keys are read exactly, with case.
#include <memory>

#include "data/player/legacy/LegacyAuthData.h"
#include "engine/serial/Fields.h"
#include "online/ResponseBase.h"

class LegacyAuthResponse : public ResponseBase {
 public:
  std::shared_ptr<LegacyAuthData> data;

  KELVARIS_SERIAL(LegacyAuthResponse, ExactKeys, KELVARIS_BASE(ResponseBase), KELVARIS_FIELD(data))
};
