#pragma once
// The policy service's answer: whether this app must ask the player's age, per platform.
#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

namespace Zandrel {

struct ResultData {
  int32_t id = 0;
  std::string app_name;
  int32_t popup_on_android = 0;  // 1: ask the age
  int32_t popup_on_ios = 0;
  KELVARIS_SERIAL(ResultData, ExactKeys, KELVARIS_FIELD(id), KELVARIS_FIELD(app_name), KELVARIS_FIELD(popup_on_android),
                  KELVARIS_FIELD(popup_on_ios))
};

}  // namespace Zandrel
