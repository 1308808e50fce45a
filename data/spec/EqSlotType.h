#pragma once
// The six equipment slots of a preset. Both accessory slots take items of type Accessory: equip
// mark 1 puts one in Accessory1, mark 2 in Accessory2.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class EqSlotType : int32_t { Weapon = 0, Helmet = 1, Gloves = 2, Shoes = 3, Accessory1 = 4, Accessory2 = 5 };
KELVARIS_ENUM_NAMES(EqSlotType, Weapon, Helmet, Gloves, Shoes, Accessory1, Accessory2)
