#pragma once
// One entry of the key-value list.
#include <optional>
#include <string>

#include "engine/serial/Fields.h"

struct KeyValue {
  std::optional<std::string> _key;
  double _value = 0;

  KELVARIS_SERIAL(KeyValue, KELVARIS_FIELD(_key), KELVARIS_FIELD(_value))
};
