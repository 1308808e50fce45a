#pragma once
// The mobile analytics service: an asynchronous check of its dependencies, the standard login event,
// the user id and events with typed parameters.
//
// Headless it is ScriptedMobileAnalytics: the check answers in the next frame's network step,
// "available" unless "services.mobile_analytics.available" is false; it records every call.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::services {

class MobileAnalytics {
 public:
  enum class DependencyStatus : int32_t { Available = 0, UnavailableMissing = 1, UnavailableOther = 2 };
  using Value = std::variant<int32_t, float, std::string>;
  using Parameters = std::vector<std::pair<std::string, Value>>;

  virtual ~MobileAnalytics() = default;
  // The callback runs once, later, on the main thread.
  virtual void CheckDependencies(std::function<void(DependencyStatus)> callback) = 0;
  virtual void LogLogin() = 0;
  virtual void SetUserId(std::string id) = 0;
  virtual void LogEvent(std::string name, Parameters parameters) = 0;

  static std::shared_ptr<MobileAnalytics> MakeDefault(Engine& engine);
};

const char* DependencyStatusName(MobileAnalytics::DependencyStatus status);

class ScriptedMobileAnalytics final : public MobileAnalytics {
 public:
  struct Event {
    std::string name;
    Parameters parameters;
  };

  ScriptedMobileAnalytics(Engine& engine, DependencyStatus status);

  void CheckDependencies(std::function<void(DependencyStatus)> callback) override;
  void LogLogin() override { ++logins; }
  void SetUserId(std::string id) override { userId = std::move(id); }
  void LogEvent(std::string name, Parameters parameters) override {
    events.push_back({std::move(name), std::move(parameters)});
  }

  static ScriptedMobileAnalytics* Current();

  DependencyStatus status;
  int32_t checks = 0;
  int32_t logins = 0;
  std::string userId;
  std::vector<Event> events;

 private:
  struct Outbox {
    std::vector<std::pair<std::function<void(DependencyStatus)>, DependencyStatus>> answers;
  };
  // Shared with the engine hook that answers, which outlives a replaced service harmlessly.
  std::shared_ptr<Outbox> outbox_ = std::make_shared<Outbox>();
};

}  // namespace engine::services
