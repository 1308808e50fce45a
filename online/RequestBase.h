#pragma once
// The request envelope: the user id, the app version as a number, the platform text and the device
// id. Both constructors fill the last three from the moment the record is built.
#include <cstdint>
#include <string>

#include "online/InfoBase.h"

class RequestBase : public InfoBase {
 public:
  int32_t v = 0;
  std::string p;
  std::string d;

  RequestBase() { Init(); }
  explicit RequestBase(int32_t uid) : InfoBase(uid) { Init(); }

  // v from NumberUtil::GetVersionAsNumber, p "android" on every platform, d the device id.
  void Init();

  KELVARIS_INFO_RECORD(RequestBase, KELVARIS_BASE(InfoBase), KELVARIS_FIELD(v), KELVARIS_FIELD(p), KELVARIS_FIELD(d))
};
