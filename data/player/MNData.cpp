#include "data/player/MNData.h"

#include <charconv>
#include <utility>

void MNData::EtcData::SetData(std::string_view key, int32_t valueData) {
  for (KeyValue& entry : _keyValue) {
    if (entry._key == key) {
      entry._value = valueData;
      return;
    }
  }
  _keyValue.push_back({std::string(key), static_cast<double>(valueData)});
}

double MNData::EtcData::GetData(std::string_view key) const {
  for (const KeyValue& entry : _keyValue) {
    if (entry._key == key) return entry._value;
  }
  return 0;
}

void MNData::SetInt(std::string_view key, int32_t valueData) { _userEtcData.SetData(key, valueData); }

void MNData::SetConfig(std::vector<ConfigData> configList) { configList_ = std::move(configList); }

int32_t MNData::GetIntConfig(ConfigType type) const {
  const std::string name = engine::text::EnumToString(type);
  for (const ConfigData& row : configList_) {
    if (row.key != name) continue;
    const std::string& text = row.cryptValue.empty() ? row.value : row.cryptValue;
    int32_t value = 0;
    auto [end, err] = std::from_chars(text.data(), text.data() + text.size(), value);
    return (err == std::errc{} && end == text.data() + text.size()) ? value : 0;
  }
  return 0;
}

void MNData::Awake() {
  ins = this;
  // pending: the empty skill-slot table entries 1..4 -> -1
}
