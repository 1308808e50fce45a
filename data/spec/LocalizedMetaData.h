#pragma once
// A table row with a name and a description among the text rows, by numeric text id.
#include <cstdint>
#include <string>

#include "data/spec/GameMetaData.h"

struct LocalizedMetaData : GameMetaData {
  int32_t name_key = 0;
  int32_t desc_key = 0;

  LocalizedMetaData() = default;
  LocalizedMetaData(const LocalizedMetaData&) = default;
  LocalizedMetaData(LocalizedMetaData&&) = default;
  LocalizedMetaData& operator=(const LocalizedMetaData&) = default;
  LocalizedMetaData& operator=(LocalizedMetaData&&) = default;
  virtual ~LocalizedMetaData() = default;

  // The text of name_key / desc_key in the installed text rows; "" for a key of 0 or below (without
  // asking), for a missing row (logged by the spec store) and while no spec store exists.
  virtual std::string GetName() const;
  virtual std::string GetDesc() const;

  KELVARIS_SERIAL(LocalizedMetaData, KELVARIS_BASE(GameMetaData), KELVARIS_FIELD(name_key),
                  KELVARIS_FIELD(desc_key))
};
