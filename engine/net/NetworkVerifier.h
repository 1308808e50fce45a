#pragma once
// Whether the network really reaches the internet: GETs "net.verify_url" and expects 204 with an empty
// body. A captive portal or a filtering proxy answers something else (a mismatch). It probes at its start,
// on resume and every "net.verify_interval_s" (60) real seconds, and raises StatusChanged on every change.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpClient.h"

namespace engine::net {

enum class NetVerifyStatus : int32_t { Offline = 0, Pending = 1, Error = 2, Mismatch = 3, Verified = 4 };

class NetworkVerifier : public Component {
 public:
  static constexpr const char* kUrlSetting = "net.verify_url";
  static constexpr const char* kIntervalSetting = "net.verify_interval_s";
  static constexpr double kDefaultIntervalSeconds = 60.0;

  NetVerifyStatus status() const { return status_; }
  // Probes now; nothing while a probe runs. Offline at once when the device has no network, an error at
  // once without an address.
  void Verify();
  bool probing() const { return !probe_.IsDone(); }

  Event<NetVerifyStatus> StatusChanged;

 protected:
  void Start() override { Verify(); }
  void Update() override;
  void OnApplicationPause(bool paused) override {
    if (!paused) Verify();
  }
  void OnDestroy() override { probe_.Cancel(); }

 private:
  void SetStatus(NetVerifyStatus status);

  NetVerifyStatus status_ = NetVerifyStatus::Offline;
  HttpHandle probe_;
  double sinceProbe_ = 0.0;
  double interval_ = kDefaultIntervalSeconds;
};

}  // namespace engine::net
