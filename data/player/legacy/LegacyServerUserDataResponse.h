#pragma once
// The legacy "data/getUserData" answer, handed to the conversion. Its keys are read exactly, with case.
#include <memory>

#include "data/player/legacy/LegacyServerUserData.h"
#include "engine/serial/Fields.h"
#include "online/ResponseBase.h"

class LegacyServerUserDataResponse : public ResponseBase {
 public:
  std::shared_ptr<LegacyServerUserData> data;

  KELVARIS_SERIAL(LegacyServerUserDataResponse, ExactKeys, KELVARIS_BASE(ResponseBase), KELVARIS_FIELD(data))
};
