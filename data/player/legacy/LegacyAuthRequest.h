#pragma once
// The legacy "auth/login" body as a record (the intro writes its body by hand; nothing builds this).
#include <string>

#include "engine/serial/Fields.h"

struct LegacyAuthRequest {
  std::string v;  // the app version number as decimal text
  std::string p;  // "ios" on an iPhone, "android" otherwise
  std::string d;  // the device's unique identifier
  std::string auth_platform;
  std::string auth_id;

  LegacyAuthRequest();

  KELVARIS_SERIAL(LegacyAuthRequest, ExactKeys, KELVARIS_FIELD(v), KELVARIS_FIELD(p), KELVARIS_FIELD(d),
                  KELVARIS_FIELD(auth_platform), KELVARIS_FIELD(auth_id))
};
