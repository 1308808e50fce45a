#pragma once
// The studio SDK's purchase service: a component singleton that hands the product catalogue to the store
// and reports purchases.
#include <functional>
#include <utility>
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
  // A purchase's end: success and the product id.
  using PurchaseCallback = std::function<void(bool, const std::string&)>;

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

  // ---- Pending: the store purchase flow (records, reports, payment report, OnCompletePurchase)
  // Asks the store for the product; the store flow runs MNData::OnCompletePurchase, then cb with the
  // result and the id. ignoreServerCallback is kept for the flow and read by nothing.
  void PurchaseProduct(const std::string& pid, PurchaseCallback cb, bool ignoreServerCallback) {
    // pending: the platform store's purchase; meanwhile the request is held for a test to answer
    purchaseRequests.push_back({pid, std::move(cb), ignoreServerCallback});
  }
  struct PurchaseRequest {
    std::string pid;
    PurchaseCallback cb;
    bool ignoreServerCallback = false;
  };
  // The held requests, oldest first; a test answers them.
  std::vector<PurchaseRequest> purchaseRequests;
  // Asks the alternative Android store for the player's owned purchases; the store flow handles what it
  // lists.
  void QueryAltStorePurchases() {
    // pending: the alternative store's purchase client; meanwhile the request is counted
    ++altStorePurchaseQueries;
  }
  int32_t altStorePurchaseQueries = 0;

 private:
  std::vector<IAPProductInfo> registered_;
  InitCompleteCallback initCallback_;
};

}  // namespace Zandrel
