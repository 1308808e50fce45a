#pragma once
// "config": the server settings rows. The body is a plain RequestBase with uid 0.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "online/ResponseBase.h"

class ConfigData {
 public:
  int32_t id = 0;
  std::string key;  // a member name of ConfigType: "ultra_enhance_max", "storage_max", ...
  std::string value;
  std::string filter;  // not read
  std::string type;    // not read
  std::string cryptValue;  // copy of value that the settings getters read; not serialised

  void EncryptValue() { cryptValue = value; }

  KELVARIS_SERIAL(ConfigData, KELVARIS_FIELD(id), KELVARIS_FIELD(key), KELVARIS_FIELD(value), KELVARIS_FIELD(filter),
                  KELVARIS_FIELD(type))
};

class ServerConfig {
 public:
  std::vector<ConfigData> config;

  KELVARIS_SERIAL(ServerConfig, KELVARIS_FIELD(config))
};

class ConfigResponse : public ResponseBase {
 public:
  std::optional<ServerConfig> data;

  KELVARIS_SERIAL(ConfigResponse, KELVARIS_BASE(ResponseBase), KELVARIS_FIELD(data))
};
