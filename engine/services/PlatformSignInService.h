#pragma once
// The iOS platform sign-in: its dialog and the credential state of an id it gave before.
//
// The scripted one answers from "services.platform_sign_in.*": "result" ("success", "failure", "none"),
// "answer_frames" (0: inside the call), "user_id", "display_name", "credential_state" ("authorized",
// "revoked", "not_found", "transferred"; authorized by default). It records what it was asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/services/ScriptedAnswers.h"

namespace engine::services {

enum class CredentialState : uint8_t { Revoked, Authorized, NotFound, Transferred };

struct PlatformCredential {
  std::string userId;
  std::string displayName;
  std::string error;  // empty on success
};

class PlatformSignInService {
 public:
  virtual ~PlatformSignInService() = default;

  // Shows the sign-in dialog; callback once with the credential or an error, or never.
  virtual void SignIn(std::function<void(const PlatformCredential&)> callback) = 0;
  // Callback once with the state of that id, or never.
  virtual void GetCredentialState(const std::string& userId, std::function<void(CredentialState)> callback) = 0;

  static std::shared_ptr<PlatformSignInService> MakeDefault(Engine& engine);
};

class ScriptedPlatformSignInService final : public PlatformSignInService {
 public:
  struct Script {
    ScriptedResult result = ScriptedResult::Success;
    int answerFrames = 0;
    std::string userId;
    std::string displayName;
    CredentialState credentialState = CredentialState::Authorized;
  };
  static Script FromSettings(const Settings& settings);

  ScriptedPlatformSignInService() : ScriptedPlatformSignInService(Script{}) {}
  explicit ScriptedPlatformSignInService(Script script) : script(std::move(script)) {}

  void SignIn(std::function<void(const PlatformCredential&)> callback) override;
  void GetCredentialState(const std::string& userId, std::function<void(CredentialState)> callback) override;

  Script script;
  int32_t signInCalls = 0;
  std::vector<std::string> credentialQueries;  // the ids asked about, oldest first
};

}  // namespace engine::services
