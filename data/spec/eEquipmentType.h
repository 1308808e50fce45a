#pragma once
// The type of an equipment item, and the index of its list in the item collection.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class eEquipmentType : int32_t { Weapon = 0, Helmet = 1, Gloves = 2, Shoes = 3, Accessory = 4 };
KELVARIS_ENUM_NAMES(eEquipmentType, Weapon, Helmet, Gloves, Shoes, Accessory)
