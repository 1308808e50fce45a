#pragma once
// One product of the store catalogue that the game hands to the purchase service.
#include <cstdint>
#include <string>

#include "sdk/PurchaseType.h"

namespace Zandrel {

struct IAPProductInfo {
  std::string _pid;  // store product id
  std::string _cid;
  int32_t _sid = 0;    // product number
  float _price = 0;    // list price in US dollars
  int32_t _amount = 0;
  std::string _localPrice;     // filled by the service
  std::string _localCurrency;  // filled by the service
  PurchaseType _purchaseType = PurchaseType::Consumable;
};

}  // namespace Zandrel
