#pragma once
// The attribution service (install and event attribution): a custom user id, start-up with the developer
// key, named events with text parameters, in-app purchase reports, the standard ad-impression, login and
// day-0/1/2 retention events.
//
// Headless it is ScriptedAttribution: it records every call, in order.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace engine::services {

class Attribution {
 public:
  using Parameters = std::map<std::string, std::string, std::less<>>;

  virtual ~Attribution() = default;
  virtual void SetCustomerUserId(std::string id) = 0;
  virtual void Init(std::string developerKey) = 0;
  // Empty parameters send the bare name.
  virtual void LogEvent(std::string name, Parameters parameters) = 0;
  virtual void LogPurchase(Parameters parameters, bool restore) = 0;
  virtual void LogAdImpression(std::string adType) = 0;
  virtual void LogLogin() = 0;
  // day: 0, 1 or 2 after the registration.
  virtual void LogRetention(int32_t day) = 0;

  static std::shared_ptr<Attribution> MakeDefault(Engine& engine);
};

class ScriptedAttribution final : public Attribution {
 public:
  struct Event {
    std::string name;
    Parameters parameters;
  };
  struct Purchase {
    Parameters parameters;
    bool restore = false;
  };

  void SetCustomerUserId(std::string id) override { customerUserId = std::move(id); }
  void Init(std::string developerKey) override { inits.push_back(std::move(developerKey)); }
  void LogEvent(std::string name, Parameters parameters) override {
    events.push_back({std::move(name), std::move(parameters)});
  }
  void LogPurchase(Parameters parameters, bool restore) override {
    purchases.push_back({std::move(parameters), restore});
  }
  void LogAdImpression(std::string adType) override { adImpressions.push_back(std::move(adType)); }
  void LogLogin() override { ++logins; }
  void LogRetention(int32_t day) override { retentionDays.push_back(day); }

  // The scripted service of the running engine; null when another one is installed.
  static ScriptedAttribution* Current();

  std::string customerUserId;
  std::vector<std::string> inits;  // the developer keys, one per start-up
  std::vector<Event> events;
  std::vector<Purchase> purchases;
  std::vector<std::string> adImpressions;
  int32_t logins = 0;
  std::vector<int32_t> retentionDays;
};

}  // namespace engine::services
