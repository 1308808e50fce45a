#pragma once
// The root of the text resource "IDFA_Localized": the pre-prompt's rows.
#include <vector>

#include "engine/serial/Fields.h"
#include "sdk/Localized.h"

namespace Zandrel::IDFA {

struct LocalizedList {
  std::vector<Localized> localizedTemp;
  KELVARIS_SERIAL(LocalizedList, ExactKeys, KELVARIS_FIELD(localizedTemp))
};

}  // namespace Zandrel::IDFA
