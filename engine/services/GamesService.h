#pragma once
// The platform's games service: the signed-in local user, its id, id token and e-mail.
//
// The scripted one answers from "services.games_service.*": "result" ("success", "failure", "none": never
// answers), "answer_frames" (frames until the answer, 0: inside the call), "id_frames" (frames after a
// successful answer until the user id is known), "user_name", "id_token", "email"; the user id is the setting
// "sdk.games_service_user_id" (empty by default: no id ever arrives). It records what it was asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/ScriptedAnswers.h"

namespace engine::services {

class GamesService {
 public:
  virtual ~GamesService() = default;

  // Sets the client up with its default configuration and makes it the platform's social service;
  // debugLog turns the client's own logging on.
  virtual void Init(bool debugLog) = 0;
  // Authenticates the local user; callback once with the result, or never when no answer comes.
  virtual void Authenticate(std::function<void(bool)> callback) = 0;
  virtual bool IsAuthenticated() const = 0;
  // Each empty until known.
  virtual std::string UserId() const = 0;
  virtual std::string UserName() const = 0;
  virtual std::string IdToken() const = 0;
  virtual std::string Email() const = 0;
  virtual void SignOut() = 0;

  static std::shared_ptr<GamesService> MakeDefault(Engine& engine);
};

class ScriptedGamesService final : public GamesService {
 public:
  static constexpr const char* kUserIdSetting = "sdk.games_service_user_id";

  struct Script {
    ScriptedResult result = ScriptedResult::Success;
    int answerFrames = 0;
    int idFrames = 0;
    std::string userId;
    std::string userName;
    std::string idToken;
    std::string email;
  };
  static Script FromSettings(const Settings& settings);

  ScriptedGamesService() : ScriptedGamesService(Script{}) {}
  explicit ScriptedGamesService(Script script);

  // The scripted service in use, or null when another implementation is installed.
  static ScriptedGamesService* Current();

  void Init(bool debugLog) override;
  void Authenticate(std::function<void(bool)> callback) override;
  bool IsAuthenticated() const override { return state_->authenticated; }
  std::string UserId() const override { return state_->idKnown ? script.userId : std::string(); }
  std::string UserName() const override { return state_->authenticated ? script.userName : std::string(); }
  std::string IdToken() const override { return state_->authenticated ? script.idToken : std::string(); }
  std::string Email() const override { return state_->authenticated ? script.email : std::string(); }
  void SignOut() override;

  // Read at each call: a test changes it between calls.
  Script script;

  // What it was asked.
  int32_t initCalls = 0;
  bool debugLog = false;  // of the last Init
  int32_t authenticateCalls = 0;
  int32_t signOutCalls = 0;

 private:
  // Shared with the answers on their way; a sign-out turns those of earlier authentications into failures.
  struct State {
    bool authenticated = false;
    bool idKnown = false;
    uint64_t session = 0;
  };
  std::shared_ptr<State> state_ = std::make_shared<State>();
};

}  // namespace engine::services
