#include "data/player/MNData.h"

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

void MNData::Awake() {
  ins = this;
  // pending: the empty skill-slot table entries 1..4 -> -1
}
