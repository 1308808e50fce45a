#pragma once
// Server settings keys, looked up by member name in the settings rows.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class ConfigType : int32_t {
  ultra_enhance_max = 0,
  ultra_enhance_material_count = 1,
  storage_max = 2,
  user_level_max = 3,
};
KELVARIS_ENUM_NAMES(ConfigType, ultra_enhance_max, ultra_enhance_material_count, storage_max, user_level_max)
