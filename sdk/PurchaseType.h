#pragma once
// How the store treats a product.
#include <cstdint>

#include "engine/text/EnumNames.h"

namespace Zandrel {

enum class PurchaseType : int32_t {
  Consumable = 0,
  NonConsumable = 1,
  Subscription = 2,
};
KELVARIS_ENUM_NAMES(PurchaseType, Consumable, NonConsumable, Subscription)

}  // namespace Zandrel
