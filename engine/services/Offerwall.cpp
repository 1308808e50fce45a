/*
 * Plays an offer-wall SDK from a script: each operation notes its name in a call log, then either
 * stores its arguments or schedules an event through After. Placements carry the state between
 * calls: creating one gives the id, a successful request sets its content flag, and showing it
 * clears the flag. A show is therefore ignored unless a request for that placement has been
 * answered with content.
 */
#include "engine/services/Offerwall.h"

#include <algorithm>
#include <utility>

#include "engine/core/Settings.h"
#include "engine/services/Services.h"

namespace engine::services {

std::shared_ptr<Offerwall> Offerwall::MakeDefault(Engine& engine) {
  return std::make_shared<ScriptedOfferwall>(ScriptedOfferwall::FromSettings(engine.settings()));
}

// Defaults come from the Script's own initializers where they are passed in, so a settings file
// need only name what differs.
ScriptedOfferwall::Script ScriptedOfferwall::FromSettings(const Settings& s) {
  Script script;
  script.connect = ParseScriptedResult(s.GetString("services.offerwall.connect", "success"));
  script.connectFrames = static_cast<int>(s.GetInt("services.offerwall.connect_frames", script.connectFrames));
  script.request = ParseScriptedResult(s.GetString("services.offerwall.request", "success"));
  script.requestFrames = static_cast<int>(s.GetInt("services.offerwall.request_frames", script.requestFrames));
  script.content = s.GetBool("services.offerwall.content", script.content);
  script.placementName = s.GetString("services.offerwall.placement_name", "");
  script.dismissFrames = static_cast<int>(s.GetInt("services.offerwall.dismiss_frames", script.dismissFrames));
  script.balanceFrames = static_cast<int>(s.GetInt("services.offerwall.balance_frames", script.balanceFrames));
  return script;
}

ScriptedOfferwall* ScriptedOfferwall::Current() {
  return dynamic_cast<ScriptedOfferwall*>(&Services::Current().Get<Offerwall>());
}

// Matches the whole name and includes calls that had no effect, such as a ShowContent without
// content.
int ScriptedOfferwall::Count(std::string_view op) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), op));
}

// The answers capture this, so they run only while the flag owned by this object still exists and
// is true. The weak pointer keeps a waiting answer from prolonging the flag's life.
void ScriptedOfferwall::After(int frames, std::function<void()> answer) {
  ScriptedAnswers::Current().After(frames, [alive = std::weak_ptr<bool>(alive_), answer = std::move(answer)] {
    if (auto a = alive.lock(); a && *a) answer();
  });
}

void ScriptedOfferwall::Connect(const std::string& key) {
  calls.emplace_back("Connect");
  appKey = key;
  if (script.connect == ScriptedResult::None) return;
  // The outcome is taken now, so editing the script while the answer is on its way does not change
  // it.
  const bool success = script.connect == ScriptedResult::Success;
  After(script.connectFrames, [this, success] {
    if (success) {
      ConnectSucceeded.Invoke();
    } else {
      ConnectFailed.Invoke("scripted connect failure");
    }
  });
}

void ScriptedOfferwall::SetUserId(const std::string& id) {
  calls.emplace_back("SetUserId");
  userIds.push_back(id);
}

Offerwall::Placement ScriptedOfferwall::CreatePlacement(const std::string& name) {
  calls.emplace_back("CreatePlacement");
  // Ids start at 1, leaving 0 for none. Creating the same name twice gives two separate
  // placements.
  const Placement placement = ++lastPlacement_;
  placements_[placement] = PlacementState{name, false};
  return placement;
}

void ScriptedOfferwall::RequestContent(Placement placement) {
  calls.emplace_back("RequestContent");
  if (script.request == ScriptedResult::None) return;
  // An id that was never created fails even when the script says success, so the answer below
  // cannot add an unknown placement to the map.
  const bool success = script.request == ScriptedResult::Success && placements_.count(placement) != 0;
  const bool content = script.content;
  After(script.requestFrames, [this, placement, success, content] {
    if (!success) {
      PlacementRequestFailed.Invoke(placement, "scripted request failure");
      return;
    }
    placements_[placement].content = content;
    // The flag is set before either event, so a handler may show the content at once. With
    // content, ContentReady comes before PlacementRequestSucceeded; without it, only the latter is
    // raised.
    if (content) ContentReady.Invoke(placement);
    PlacementRequestSucceeded.Invoke(placement);
  });
}

bool ScriptedOfferwall::IsContentAvailable(Placement placement) const {
  auto it = placements_.find(placement);
  return it != placements_.end() && it->second.content;
}

std::string ScriptedOfferwall::PlacementName(Placement placement) const {
  auto it = placements_.find(placement);
  if (it == placements_.end()) return {};
  // The scripted name replaces that of every known placement; an unknown id still gives an empty
  // string.
  return script.placementName.empty() ? it->second.name : script.placementName;
}

void ScriptedOfferwall::ShowContent(Placement placement) {
  calls.emplace_back("ShowContent");
  auto it = placements_.find(placement);
  if (it == placements_.end() || !it->second.content) return;
  // Cleared before the event, so a handler of ContentShown already sees the content as gone and
  // needs a new request to show more.
  it->second.content = false;  // shown content is used up
  ContentShown.Invoke(placement);
  After(script.dismissFrames, [this, placement] { ContentDismissed.Invoke(placement); });
}

void ScriptedOfferwall::CompleteActionRequest(int32_t request) {
  calls.emplace_back("CompleteActionRequest");
  completedRequests.push_back(request);
}

void ScriptedOfferwall::RequestCurrencyBalance() {
  calls.emplace_back("RequestCurrencyBalance");
  // The answer is a fixed balance of 0 coins; the script controls only its delay.
  After(script.balanceFrames, [this] { BalanceAnswered.Invoke("coins", 0); });
}

void ScriptedOfferwall::ShowEarnedCurrencyAlert(const std::string& currency, float amount) {
  calls.emplace_back("ShowEarnedCurrencyAlert");
  alerts.emplace_back(currency, amount);
}

void ScriptedOfferwall::SetSubjectToGDPR(bool subject) {
  calls.emplace_back("SetSubjectToGDPR");
  subjectToGDPR = subject;
}

void ScriptedOfferwall::SetUserConsent(const std::string& consent) {
  calls.emplace_back("SetUserConsent");
  userConsent = consent;
}

void ScriptedOfferwall::SetBelowConsentAge(bool below) {
  calls.emplace_back("SetBelowConsentAge");
  belowConsentAge = below;
}

void ScriptedOfferwall::SetUSPrivacy(const std::string& privacy) {
  calls.emplace_back("SetUSPrivacy");
  usPrivacy = privacy;
}

}  // namespace engine::services
