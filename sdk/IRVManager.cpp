/*
 * Gives the assigned verifier's status as a number and listens to its changes from Start until
 * OnDestroy.
 */
#include "sdk/IRVManager.h"

int32_t IRVManager::CurrentNetStatus() const {
  const engine::net::NetworkVerifier* verifier = reachabilityVerifier.get();
  return verifier ? static_cast<int32_t>(verifier->status()) : 0;
}

void IRVManager::NetworkStatusChanged(engine::net::NetVerifyStatus) { CheckCurrentNetStatus(); }

void IRVManager::Start() {
  engine::net::NetworkVerifier* verifier = reachabilityVerifier.get();
  if (!verifier) return;
  handle_ = verifier->StatusChanged.Add([this](engine::net::NetVerifyStatus s) { NetworkStatusChanged(s); });
  // Remembered separately, so the handler is removed from the verifier it was added to, even if
  // the public reference changes.
  subscribed_ = verifier;
}

void IRVManager::OnDestroy() {
  if (engine::net::NetworkVerifier* verifier = subscribed_.get()) verifier->StatusChanged.Remove(handle_);
}
