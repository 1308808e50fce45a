#pragma once
// One text row of the downloaded text rows: numeric id, key ("local_304") and the text, which may
// hold rich-text colour tags and "{0}" placeholders.
#include <cstdint>
#include <string>

#include "engine/serial/Fields.h"

struct LanguageMetaData {
  int32_t id = 0;
  std::string name;
  std::string desc;

  KELVARIS_SERIAL(LanguageMetaData, KELVARIS_FIELD(id), KELVARIS_FIELD(name), KELVARIS_FIELD(desc))
};
