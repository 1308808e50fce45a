/*
 * Plays a games sign-in from scripted settings instead of a real platform. Authenticate schedules
 * its answer through ScriptedAnswers, and a successful answer schedules a second step that makes
 * the user id known. Both steps compare the session number they captured with the current one,
 * which SignOut raises, so signing out cancels whatever is pending.
 */
#include "engine/services/GamesService.h"

#include <utility>

#include "engine/core/Debug.h"
#include "engine/services/Services.h"

namespace engine::services {

std::shared_ptr<GamesService> GamesService::MakeDefault(Engine& engine) {
  return std::make_shared<ScriptedGamesService>(ScriptedGamesService::FromSettings(engine.settings()));
}

ScriptedGamesService::Script ScriptedGamesService::FromSettings(const Settings& s) {
  Script script;
  script.result = ParseScriptedResult(s.GetString("services.games_service.result", "success"));
  script.answerFrames = static_cast<int>(s.GetInt("services.games_service.answer_frames", 0));
  script.idFrames = static_cast<int>(s.GetInt("services.games_service.id_frames", 0));
  script.userId = s.GetString(kUserIdSetting, "");
  script.userName = s.GetString("services.games_service.user_name", "");
  script.idToken = s.GetString("services.games_service.id_token", "");
  script.email = s.GetString("services.games_service.email", "");
  return script;
}

ScriptedGamesService::ScriptedGamesService(Script s) : script(std::move(s)) {}

ScriptedGamesService* ScriptedGamesService::Current() {
  // Null when the installed games service is a different implementation.
  return dynamic_cast<ScriptedGamesService*>(&Services::Current().Get<GamesService>());
}

void ScriptedGamesService::Init(bool debug) {
  ++initCalls;
  debugLog = debug;
  if (debugLog) Debug::Log("games service: client set up");
}

void ScriptedGamesService::Authenticate(std::function<void(bool)> callback) {
  ++authenticateCalls;
  // The attempt is counted, but the callback is never called.
  if (script.result == ScriptedResult::None) return;
  const bool success = script.result == ScriptedResult::Success;
  const int idFrames = script.idFrames;
  // The answer captures the shared state and copies of the script values, not this object, so
  // later script changes do not alter a pending answer.
  std::shared_ptr<State> state = state_;
  const uint64_t session = state->session;
  const bool debug = debugLog;
  ScriptedAnswers& answers = ScriptedAnswers::Current();
  answers.After(script.answerFrames, [state, session, success, idFrames, debug, &answers,
                                      callback = std::move(callback)] {
    if (state->session != session) {  // signed out meanwhile
      if (callback) callback(false);
      return;
    }
    if (debug) Debug::Log(success ? "games service: authenticated" : "games service: authentication failed");
    if (success) {
      state->authenticated = true;
      // Counted from the answer, not from the call: answerFrames 2 and idFrames 3 put the id 5
      // frames after Authenticate. The session is checked again because a sign-out can fall in
      // between.
      answers.After(idFrames, [state, session] {
        if (state->session == session) state->idKnown = true;
      });
    }
    if (callback) callback(success);
  });
}

void ScriptedGamesService::SignOut() {
  ++signOutCalls;
  state_->authenticated = false;
  state_->idKnown = false;
  ++state_->session;
}

}  // namespace engine::services
