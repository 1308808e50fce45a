#include "sdk/IAPManager.h"

#include <utility>

#include "engine/core/Debug.h"

namespace Zandrel {

void IAPManager::Init(std::vector<IAPProductInfo> IAPProducts, InitCompleteCallback initCallback) {
  // pending: the platform store itself (product registration by purchase type, the price table)
  registered_.clear();
  for (IAPProductInfo& product : IAPProducts) {
    if (product._pid.empty()) {
      Debug::LogError("IAPManager::Init: a product without an id is skipped");
      continue;
    }
    registered_.push_back(std::move(product));
  }
  initCallback_ = std::move(initCallback);
}

void IAPManager::CompleteInit(bool initialised) {
  InitCompleteCallback callback = std::move(initCallback_);
  initCallback_ = nullptr;
  if (callback) callback(initialised);
}

}  // namespace Zandrel
