#pragma once
// The social service's app-event log: start-up with a completion, the app-activation event, and app
// events with a value to sum and typed parameters.
//
// Headless it is ScriptedSocial: start-up succeeds unless "services.social.init" is false; it records
// every call. A test may hold the start-up and answer it later.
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

class Social {
 public:
  using Value = std::variant<int32_t, float, std::string>;
  // In the order the caller built them.
  using Parameters = std::vector<std::pair<std::string, Value>>;
  // Whether the service has initialised.
  using InitCallback = std::function<void(bool initialised)>;

  virtual ~Social() = default;
  virtual bool IsInitialized() const = 0;
  // The callback runs once, when the service has answered.
  virtual void Init(InitCallback callback) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogAppEvent(std::string name, float valueToSum, Parameters parameters) = 0;

  static std::shared_ptr<Social> MakeDefault(Engine& engine);
};

class ScriptedSocial final : public Social {
 public:
  struct Event {
    std::string name;
    float valueToSum = 0.0f;
    Parameters parameters;
  };

  explicit ScriptedSocial(bool initSucceeds = true) : initSucceeds(initSucceeds) {}

  bool IsInitialized() const override { return initialized_; }
  void Init(InitCallback callback) override;
  void ActivateApp() override { ++activations; }
  void LogAppEvent(std::string name, float valueToSum, Parameters parameters) override {
    events.push_back({std::move(name), valueToSum, std::move(parameters)});
  }
  // Answers the held start-ups with the scripted outcome; false when none is held.
  bool CompleteInit();

  static ScriptedSocial* Current();

  bool initSucceeds = true;
  // Set by a test: Init keeps its callback until CompleteInit.
  bool holdInit = false;
  int32_t initCalls = 0;
  int32_t activations = 0;
  std::vector<Event> events;

 private:
  bool initialized_ = false;
  std::vector<InitCallback> held_;
};

}  // namespace engine::services
