#pragma once
// The studio SDK's purchase service: a component singleton that hands the product catalogue to the store
// and reports purchases.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "framework/ComponentSingleton.h"
#include "sdk/IAPProductInfo.h"

namespace Zandrel {

class IAPManager : public ComponentSingleton<IAPManager> {
 public:
  // Answered with the service's initialised flag, on success and on failure.
  using InitCompleteCallback = std::function<void(bool)>;

  // Store product id → the store's localised price text. Cleared and refilled with one entry per
  // catalogue product when the store has initialised; empty before.
  std::map<std::string, std::string, std::less<>> localizedPriceNameDic;

  // Registers every product with a product id and starts the store; initCallback runs once the store
  // has answered.
  void Init(std::vector<IAPProductInfo> IAPProducts, InitCompleteCallback initCallback);

  // The catalogue of the last Init, entries without a product id left out.
  const std::vector<IAPProductInfo>& RegisteredProducts() const { return registered_; }
  // The store's answer to the last Init: runs its callback once with the flag.
  void CompleteInit(bool initialised);

 private:
  std::vector<IAPProductInfo> registered_;
  InitCompleteCallback initCallback_;
};

}  // namespace Zandrel
