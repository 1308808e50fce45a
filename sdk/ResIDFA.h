#pragma once
// The tracking-status service's answer: whether this app shows the consent pre-prompt.
#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

namespace Zandrel::IDFA {

struct ResIDFA {
  int32_t id = 0;
  std::string app_name;
  int32_t status = 0;  // not 0: show the pre-prompt
  KELVARIS_SERIAL(ResIDFA, ExactKeys, KELVARIS_FIELD(id), KELVARIS_FIELD(app_name), KELVARIS_FIELD(status))
};

}  // namespace Zandrel::IDFA
