/*
 * Sends purchases and rewarded ads to their services behind the loading blocker, and passes the
 * answers back to the caller's callback.
 */
#include "screens/LobbyRequests.h"

#include <utility>

#include "engine/core/Debug.h"
#include "flow/CvsLoading.h"
#include "sdk/IAPManager.h"

namespace kelvaris::screens {

void BuyProduct(const std::string& pid, std::function<void(bool, const std::string&)> cb,
                bool ignoreServerCallback) {
  if (pid.empty()) {
    Debug::LogWarning("BuyProduct: a store row without a product id; nothing is bought");
    return;
  }
  CvsLoading::SetActive(true);
  Zandrel::IAPManager::Instance().PurchaseProduct(pid, std::move(cb), ignoreServerCallback);
}

void RequestRewardedAd(const std::string& placement, std::function<void(Zandrel::RewardedAdResult)> cb) {
  // Raised before the request: an answer arriving inside the call would otherwise drop the blocker
  // first and leave it up afterwards.
  CvsLoading::WaitForAd();
  Zandrel::AdManager::Instance().ShowRewardedAd(
      [cb = std::move(cb)](Zandrel::RewardedAdResult result) {
        CvsLoading::SetActive(false);
        if (cb) cb(result);
      },
      placement);
}

}  // namespace kelvaris::screens
