#pragma once
// The studio SDK's purchase service: a component singleton that hands the product catalogue to the store
// and reports purchases.
#include <functional>
#include <map>
#include <string>

#include "framework/ComponentSingleton.h"

namespace Zandrel {

class IAPManager : public ComponentSingleton<IAPManager> {
 public:
  // Store product id → the store's localised price text. Cleared and refilled with one entry per
  // catalogue product when the store has initialised; empty before.
  std::map<std::string, std::string, std::less<>> localizedPriceNameDic;
};

}  // namespace Zandrel
