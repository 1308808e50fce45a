#pragma once
// "version": the version check at start-up and on resume.
#include <cstdint>
#include <optional>
#include <string>

#include "online/RequestBase.h"
#include "online/ResponseBase.h"

class InfoRequest : public RequestBase {
 public:
  InfoRequest() = default;  // uid 0

  KELVARIS_INFO_RECORD(InfoRequest, KELVARIS_BASE(RequestBase))
};

class VersionInfo {
 public:
  int32_t status = 0;  // 1 a new app version must be installed, 3 maintenance, 5 suspended, else go on
  int32_t spec_version = 0;
  int32_t app_version = 0;  // nothing reads it
  int32_t language_version = 0;
  std::string isBannedMsg;      // nothing reads it
  int32_t isBannedExpired = 0;  // nothing reads it

  KELVARIS_SERIAL(VersionInfo, KELVARIS_FIELD(status), KELVARIS_FIELD(spec_version), KELVARIS_FIELD(app_version),
                  KELVARIS_FIELD(language_version), KELVARIS_FIELD(isBannedMsg), KELVARIS_FIELD(isBannedExpired))
};

class VersionInfoResponse : public ResponseBase {
 public:
  std::optional<VersionInfo> data;

  KELVARIS_SERIAL(VersionInfoResponse, KELVARIS_BASE(ResponseBase), KELVARIS_FIELD(data))
};
