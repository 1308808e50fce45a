#pragma once
// The network verifier's status for the arena lobby: 0 offline, 1 verification pending, 2 error,
// 3 mismatch (a captive portal), 4 verified; 0 without a verifier.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/net/NetworkVerifier.h"
#include "framework/ComponentSingleton.h"

class IRVManager : public ComponentSingleton<IRVManager> {
 public:
  // Assigned in the scene.
  engine::Ref<engine::net::NetworkVerifier> reachabilityVerifier;

  int32_t CurrentNetStatus() const;
  // Reads the status; nothing else follows from it.
  void CheckCurrentNetStatus() { (void)CurrentNetStatus(); }
  void NetworkStatusChanged(engine::net::NetVerifyStatus status);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::net::NetworkVerifier> subscribed_;
  engine::Event<engine::net::NetVerifyStatus>::Handle handle_ = 0;
};
