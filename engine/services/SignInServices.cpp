// The scripted game centre, platform sign-in, advertising-id query and tracking status.
#include <utility>

#include "engine/core/Debug.h"
#include "engine/services/AdvertisingIdService.h"
#include "engine/services/GameCenterService.h"
#include "engine/services/PlatformSignInService.h"
#include "engine/services/TrackingService.h"

namespace engine::services {

namespace {

// Reads a delay in frames for ScriptedAnswers::After: 0 answers inside the call, a negative value
// never answers.
int Frames(const Settings& s, const char* key, int fallback) { return static_cast<int>(s.GetInt(key, fallback)); }

// The match is exact and case-sensitive, unlike ParseScriptedResult: "Revoked" logs the warning
// and gives Authorized.
CredentialState ParseCredentialState(std::string_view text) {
  if (text == "revoked") return CredentialState::Revoked;
  if (text == "not_found") return CredentialState::NotFound;
  if (text == "transferred") return CredentialState::Transferred;
  if (text != "authorized") Debug::LogWarning("services.platform_sign_in.credential_state: unknown state; authorized is used");
  return CredentialState::Authorized;
}

}  // namespace

// ---- Game centre

std::shared_ptr<GameCenterService> GameCenterService::MakeDefault(Engine& engine) {
  // The settings are read once, here; changing them later does not alter a service already made.
  return std::make_shared<ScriptedGameCenterService>(ScriptedGameCenterService::FromSettings(engine.settings()));
}

ScriptedGameCenterService::Script ScriptedGameCenterService::FromSettings(const Settings& s) {
  Script script;
  // Any text other than the three known results counts as success, without a warning.
  script.result = ParseScriptedResult(s.GetString("services.game_center.result", "success"));
  script.answerFrames = Frames(s, "services.game_center.answer_frames", 0);
  script.userId = s.GetString("services.game_center.user_id", "");
  return script;
}

// Counts the call first, so requests that are never answered are counted too. The outcome is fixed
// now, and the flag changes only when the answer is delivered.
void ScriptedGameCenterService::Authenticate(std::function<void(bool)> callback) {
  ++authenticateCalls;
  if (script.result == ScriptedResult::None) return;
  const bool success = script.result == ScriptedResult::Success;
  // The lambda holds its own copy of the authenticated_ pointer instead of this, so delivery does
  // not go through the service object.
  ScriptedAnswers::Current().After(script.answerFrames,
                                   [flag = authenticated_, success, callback = std::move(callback)] {
                                     *flag = success;
                                     // The flag is set before the callback, so a callback that
                                     // asks the service sees the new state. A missing callback
                                     // still lets the flag change.
                                     if (callback) callback(success);
                                   });
}

// ---- Platform sign-in

std::shared_ptr<PlatformSignInService> PlatformSignInService::MakeDefault(Engine& engine) {
  return std::make_shared<ScriptedPlatformSignInService>(ScriptedPlatformSignInService::FromSettings(engine.settings()));
}

// One delay and one result serve both SignIn and GetCredentialState, so a script cannot time them
// separately.
ScriptedPlatformSignInService::Script ScriptedPlatformSignInService::FromSettings(const Settings& s) {
  Script script;
  script.result = ParseScriptedResult(s.GetString("services.platform_sign_in.result", "success"));
  script.answerFrames = Frames(s, "services.platform_sign_in.answer_frames", 0);
  script.userId = s.GetString("services.platform_sign_in.user_id", "");
  script.displayName = s.GetString("services.platform_sign_in.display_name", "");
  script.credentialState = ParseCredentialState(s.GetString("services.platform_sign_in.credential_state", "authorized"));
  return script;
}

// Builds the whole credential at the time of the call. Success fills the id and the name and
// leaves the error alone; failure fills only the error.
void ScriptedPlatformSignInService::SignIn(std::function<void(const PlatformCredential&)> callback) {
  ++signInCalls;
  // With no callback there is nothing to deliver, since a sign-in keeps no state here beyond its
  // call count.
  if (script.result == ScriptedResult::None || !callback) return;
  PlatformCredential credential;
  if (script.result == ScriptedResult::Success) {
    credential.userId = script.userId;
    credential.displayName = script.displayName;
  } else {
    credential.error = "The sign-in was cancelled.";
  }
  // The credential is moved into the lambda, so edits to the script before delivery affect later
  // sign-ins and not this one.
  ScriptedAnswers::Current().After(script.answerFrames,
                                   [credential = std::move(credential), callback = std::move(callback)] {
                                     callback(credential);
                                   });
}

// The state reported comes from the script whatever userId is asked about; the id is only
// recorded.
void ScriptedPlatformSignInService::GetCredentialState(const std::string& userId,
                                                       std::function<void(CredentialState)> callback) {
  credentialQueries.push_back(userId);
  // Only None silences the query. A Failure result still reports the scripted state, because the
  // result describes the sign-in.
  if (script.result == ScriptedResult::None || !callback) return;
  ScriptedAnswers::Current().After(script.answerFrames, [state = script.credentialState, callback = std::move(callback)] {
    callback(state);
  });
}

// ---- Advertising id

std::shared_ptr<AdvertisingIdService> AdvertisingIdService::MakeDefault(Engine& engine) {
  return std::make_shared<ScriptedAdvertisingIdService>(ScriptedAdvertisingIdService::FromSettings(engine.settings()));
}

// There is no ScriptedResult in this script: a failure is expressed through the error text, and
// silence through a negative answer_frames.
ScriptedAdvertisingIdService::Script ScriptedAdvertisingIdService::FromSettings(const Settings& s) {
  Script script;
  script.answer.id = s.GetString("services.advertising_id.id", "");
  script.answer.trackingEnabled = s.GetBool("services.advertising_id.tracking_enabled", true);
  script.answer.error = s.GetString("services.advertising_id.error", "");
  // The default is 1, so the answer comes in the next Network phase, while the sign-in services
  // above default to 0 and answer inside the call.
  script.answerFrames = Frames(s, "services.advertising_id.answer_frames", 1);
  return script;
}

void ScriptedAdvertisingIdService::Request(std::function<void(const AdvertisingIdAnswer&)> callback) {
  ++requests;
  if (!callback) return;
  // Copies the answer as it stands now, so two requests with a script change between them get
  // different answers.
  ScriptedAnswers::Current().After(script.answerFrames, [answer = script.answer, callback = std::move(callback)] {
    callback(answer);
  });
}

// ---- Tracking status

std::optional<TrackingStatus> ParseTrackingStatus(std::string_view text) {
  // Names must match exactly, in lower case. The caller decides what an unknown name means, which
  // lets MakeDefault warn before it falls back.
  if (text == "not_determined") return TrackingStatus::NotDetermined;
  if (text == "restricted") return TrackingStatus::Restricted;
  if (text == "denied") return TrackingStatus::Denied;
  if (text == "authorized") return TrackingStatus::Authorized;
  return std::nullopt;
}

// The status is settled when the service is first made. A setting of "yes" parses to nullopt, logs
// the warning and gives NotDetermined.
std::shared_ptr<TrackingService> TrackingService::MakeDefault(Engine& engine) {
  const std::string text = engine.settings().GetString("services.tracking.status", "not_determined");
  std::optional<TrackingStatus> status = ParseTrackingStatus(text);
  if (!status) Debug::LogWarning("services.tracking.status: unknown status; not_determined is used");
  return std::make_shared<ScriptedTrackingService>(status.value_or(TrackingStatus::NotDetermined));
}

}  // namespace engine::services
