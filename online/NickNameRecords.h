/*
 * Defines the bodies for saving a nickname, alone or with a region. Each request adds its text to
 * what RequestBase carries and is normally made with the player's uid, while the responses add
 * nothing to ResponseBase.
 */
#pragma once
// "users/nickname/save", and the server-and-name records that nothing builds.
#include <cstdint>
#include <string>

#include "online/RequestBase.h"
#include "online/ResponseBase.h"

class NickNameRequest : public RequestBase {
 public:
  std::string nickname;

  NickNameRequest() = default;
  explicit NickNameRequest(int32_t uid) : RequestBase(uid) {}

  // A field is named here as well as declared; one added to the class alone would not be part of
  // the record.
  KELVARIS_INFO_RECORD(NickNameRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(nickname))
};

// The envelope only.
class NickNameResponse : public ResponseBase {
 public:
  KELVARIS_SERIAL(NickNameResponse, KELVARIS_BASE(ResponseBase))
};

class ServerAndNameRequest : public RequestBase {
 public:
  std::string nickname;
  std::string region;

  ServerAndNameRequest() = default;
  explicit ServerAndNameRequest(int32_t uid) : RequestBase(uid) {}

  KELVARIS_INFO_RECORD(ServerAndNameRequest, KELVARIS_BASE(RequestBase), KELVARIS_FIELD(nickname),
                       KELVARIS_FIELD(region))
};

// The envelope only.
class ServerAndNameResponse : public ResponseBase {
 public:
  KELVARIS_SERIAL(ServerAndNameResponse, KELVARIS_BASE(ResponseBase))
};
