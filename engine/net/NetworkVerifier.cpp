/*
 * Probes a configured address on a timer and turns the answer into a status. Update counts real
 * time and starts Verify, which settles the status at once or sends a request whose callback
 * settles it later; every change passes through SetStatus.
 */
#include "engine/net/NetworkVerifier.h"

#include <string>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/net/Reachability.h"

namespace engine::net {

void NetworkVerifier::Update() {
  sinceProbe_ += Time::unscaledDeltaTime();
  if (sinceProbe_ >= interval_) Verify();
}

void NetworkVerifier::Verify() {
  // Reset before the early returns, so a skipped probe also waits a full interval instead of
  // retrying every frame.
  sinceProbe_ = 0.0;
  // Read here, not every frame.
  interval_ = Settings::Current().GetDouble(kIntervalSetting, kDefaultIntervalSeconds);
  if (probing()) return;
  if (!Reachability::IsReachable()) {
    SetStatus(NetVerifyStatus::Offline);
    return;
  }
  const std::string url = Settings::Current().GetString(kUrlSetting);
  // Without an address nothing can be verified (tests and builds that run no verify service).
  if (url.empty()) {
    SetStatus(NetVerifyStatus::Error);
    return;
  }
  // Must precede Send, which can run the callback before it returns; set afterwards, Pending would
  // overwrite that outcome.
  SetStatus(NetVerifyStatus::Pending);
  probe_ = HttpClient::Current().Send(
      HttpRequest::Get(url),
      [this](const HttpResult& r) {
        if (r.failure == HttpFailure::Offline) {
          SetStatus(NetVerifyStatus::Offline);
        } else if (r.networkError) {
          SetStatus(NetVerifyStatus::Error);
        } else if (r.status == 204 && r.body.empty()) {
          SetStatus(NetVerifyStatus::Verified);
        } else {
          SetStatus(NetVerifyStatus::Mismatch);
        }
      },
      this);
}

void NetworkVerifier::SetStatus(NetVerifyStatus status) {
  if (status == status_) return;
  // Stored before the event, so listeners that call status() see the new value.
  status_ = status;
  StatusChanged.Invoke(status);
}

}  // namespace engine::net
