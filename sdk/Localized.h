#pragma once
// One text row of the consent pre-prompt, one column per language.
#include <string>

#include "engine/serial/Fields.h"

namespace Zandrel::IDFA {

struct Localized {
  std::string IndexName;
  std::string EN;
  std::string KR;
  std::string TC;
  std::string SC;
  std::string JP;
  std::string DE;
  KELVARIS_SERIAL(Localized, ExactKeys, KELVARIS_FIELD(IndexName), KELVARIS_FIELD(EN), KELVARIS_FIELD(KR),
                  KELVARIS_FIELD(TC), KELVARIS_FIELD(SC), KELVARIS_FIELD(JP), KELVARIS_FIELD(DE))
};

}  // namespace Zandrel::IDFA
