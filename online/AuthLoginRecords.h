#pragma once
// "auth/login": the sign-in with the game server.
#include <cstdint>
#include <optional>
#include <string>

#include "online/RequestBase.h"
#include "online/ResponseBase.h"

class AuthLoginRequest : public RequestBase {
 public:
  std::string auth_id;        // the identity provider's user id
  std::string auth_platform;  // "guest", "google", "apple", "facebook"

  AuthLoginRequest() = default;  // uid 0

  KELVARIS_INFO_RECORD(AuthLoginRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(auth_id),
                       KELVARIS_FIELD(auth_platform))
};

class AuthLoginInfo {
 public:
  int32_t isNew = 0;       // nothing reads it
  int32_t isNickname = 0;  // nothing reads it
  int32_t uid = 0;
  int32_t isBanned = 0;
  int32_t isRegion = 0;  // nothing reads it
  std::optional<std::string> token;  // the bearer token; null stays null (no header is sent)
  int32_t joined_day = 0;

  KELVARIS_SERIAL(AuthLoginInfo, KELVARIS_FIELD(isNew), KELVARIS_FIELD(isNickname), KELVARIS_FIELD(uid),
                  KELVARIS_FIELD(isBanned), KELVARIS_FIELD(isRegion), KELVARIS_FIELD(token), KELVARIS_FIELD(joined_day))
};

class AuthLoginResponse : public ResponseBase {
 public:
  std::optional<AuthLoginInfo> data;

  KELVARIS_SERIAL(AuthLoginResponse, KELVARIS_BASE(ResponseBase), KELVARIS_FIELD(data))
};
