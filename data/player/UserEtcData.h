#pragma once
// A list of integer preferences by key: the store's mirror of every int it writes, and the legacy
// server's copy of a player's preferences.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/player/KeyValue.h"
#include "engine/serial/Fields.h"

struct UserEtcData {
  std::vector<KeyValue> _keyValue;

  // Sets the value of the first entry with this key (ordinal), or appends one.
  void SetData(std::string_view key, int32_t valueData);
  // The value of the first entry with this key, 0 when there is none.
  double GetData(std::string_view key) const;
  // Hands every entry, in list order, to setInt (the plain preference store's int setter) as an
  // int truncated toward zero. A non-finite value or an entry without a key is skipped, and values
  // beyond the int range saturate, where a plain conversion would be undefined.
  void LoadData(const std::function<void(const std::string& key, int32_t value)>& setInt) const;

  // The int LoadData stores for a value; nothing for a non-finite one.
  static std::optional<int32_t> ToPrefInt(double value);

  KELVARIS_SERIAL(UserEtcData, KELVARIS_FIELD(_keyValue))
};
