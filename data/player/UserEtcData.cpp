/*
 * Keeps integer preferences in a list searched from the front, so the first entry with a key is
 * the one read and updated. Values are held as double, which represents each int32_t exactly, and
 * are narrowed again only when LoadData hands them out.
 */
#include "data/player/UserEtcData.h"

#include <cmath>
#include <limits>

void UserEtcData::SetData(std::string_view key, int32_t valueData) {
  for (KeyValue& entry : _keyValue) {
    // An entry without a key matches nothing, not even an empty key.
    if (entry._key && *entry._key == key) {
      entry._value = valueData;
      return;
    }
  }
  _keyValue.push_back(KeyValue{std::string(key), static_cast<double>(valueData)});
}

double UserEtcData::GetData(std::string_view key) const {
  for (const KeyValue& entry : _keyValue) {
    if (entry._key && *entry._key == key) return entry._value;
  }
  return 0;
}

std::optional<int32_t> UserEtcData::ToPrefInt(double value) {
  // NaN would fail both range checks below and reach the cast, and an infinity would saturate
  // instead of being skipped.
  if (!std::isfinite(value)) return std::nullopt;
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  if (value <= kMin) return std::numeric_limits<int32_t>::min();
  if (value >= kMax) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(std::trunc(value));
}

void UserEtcData::LoadData(const std::function<void(const std::string& key, int32_t value)>& setInt) const {
  if (!setInt) return;
  for (const KeyValue& entry : _keyValue) {
    if (!entry._key) continue;
    if (auto v = ToPrefInt(entry._value)) setInt(*entry._key, *v);
  }
}
