#pragma once
// The studio SDK's analytics event hub: a component singleton through which the game's events reach the
// attribution, social and analytics services.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/ComponentSingleton.h"

namespace Zandrel {

class AppEventManager : public ComponentSingleton<AppEventManager> {
 public:
  using Parameters = std::map<std::string, std::string, std::less<>>;

  // A named event to the attribution service, with the pairs as its parameters; none counts as empty
  // (the bare name is sent).
  void SendAttributionEvent(std::string_view eventName, const std::optional<Parameters>& parameter = std::nullopt);

  // The attribution events sent so far, oldest first.
  struct SentEvent {
    std::string name;
    Parameters parameters;
  };
  const std::vector<SentEvent>& SentAttributionEvents() const { return sentAttributionEvents_; }

  // Starts the channels (maker analytics, attribution, social, mobile analytics); initCallback runs
  // once, when the social SDK has initialised (true on success).
  void Init(std::function<void(bool)> initCallback) {
    // pending: the channels' start-up; meanwhile the social SDK counts as initialised: true at once
    ++initCalls;
    if (initCallback) initCallback(true);
  }

  // The attribution service's sign-in event, no parameters.
  void AttrEventIDPLogin() {
    // pending: the attribution service's login event
    ++attrIdpLoginCalls;
  }

  // An analytics event with its value to sum and its int attributes in order, to the attribution and
  // social services.
  void SendAppEvent(std::string_view eventName, float valueToSum,
                    std::vector<std::pair<std::string, int32_t>> attributes) {
    // pending: the event record, its essential attributes and the fan-out to the services
    sentAppEvents.push_back({std::string(eventName), valueToSum, std::move(attributes)});
  }

  // ---- Pending: what the calls above were asked, recorded until the channels are built
  int32_t initCalls = 0;
  int32_t attrIdpLoginCalls = 0;
  struct AppEvent {
    std::string name;
    float valueToSum = 0.0f;
    std::vector<std::pair<std::string, int32_t>> attributes;
  };
  std::vector<AppEvent> sentAppEvents;

 private:
  std::vector<SentEvent> sentAttributionEvents_;
};

}  // namespace Zandrel
