#pragma once
// The iOS tracking-transparency service: the app's tracking authorisation, the ad-network attribution
// registration and its conversion value.
//
// The scripted one reads "services.tracking.status" ("not_determined", "restricted", "denied",
// "authorized"; not_determined by default) and records what it was asked.
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"

namespace engine::services {

enum class TrackingStatus : uint8_t { NotDetermined, Restricted, Denied, Authorized };

// The settings' names above; nullopt for anything else.
std::optional<TrackingStatus> ParseTrackingStatus(std::string_view text);

class TrackingService {
 public:
  virtual ~TrackingService() = default;

  virtual TrackingStatus Status() const = 0;
  virtual void RegisterAppForAdNetworkAttribution() = 0;
  virtual void UpdateConversionValue(int32_t value) = 0;

  static std::shared_ptr<TrackingService> MakeDefault(Engine& engine);
};

class ScriptedTrackingService final : public TrackingService {
 public:
  explicit ScriptedTrackingService(TrackingStatus status = TrackingStatus::NotDetermined) : status(status) {}

  TrackingStatus Status() const override { return status; }
  void RegisterAppForAdNetworkAttribution() override { ++registrations; }
  void UpdateConversionValue(int32_t value) override { conversionValues.push_back(value); }

  TrackingStatus status;
  int32_t registrations = 0;
  std::vector<int32_t> conversionValues;
};

}  // namespace engine::services
