#pragma once
// The analytics events the game sent, as the scripted attribution service of the running engine
// recorded them (every event reaches it at once, attributes as texts).
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Attribution.h"

namespace kelvaris::testing {

using SentEvent = engine::services::ScriptedAttribution::Event;

// The events of that name, oldest first; none when another attribution service is installed.
inline std::vector<SentEvent> SentEvents(std::string_view name) {
  std::vector<SentEvent> out;
  if (auto* attribution = engine::services::ScriptedAttribution::Current()) {
    for (const SentEvent& e : attribution->events) {
      if (e.name == name) out.push_back(e);
    }
  }
  return out;
}

// An attribute's text; "" when the event has none of that name.
inline std::string Attr(const SentEvent& event, std::string_view name) {
  auto it = event.parameters.find(name);
  return it == event.parameters.end() ? std::string() : it->second;
}

}  // namespace kelvaris::testing
