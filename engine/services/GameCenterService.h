#pragma once
// The iOS game centre: authentication of the local player and its id.
//
// The scripted one answers from "services.game_center.*": "result" ("success", "failure", "none"),
// "answer_frames" (0: inside the call), "user_id" (known once authenticated). It records what it was asked.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/services/ScriptedAnswers.h"

namespace engine::services {

class GameCenterService {
 public:
  virtual ~GameCenterService() = default;

  // Callback once with the result, or never when no answer comes.
  virtual void Authenticate(std::function<void(bool)> callback) = 0;
  // Empty until authenticated.
  virtual std::string LocalUserId() const = 0;

  static std::shared_ptr<GameCenterService> MakeDefault(Engine& engine);
};

class ScriptedGameCenterService final : public GameCenterService {
 public:
  struct Script {
    ScriptedResult result = ScriptedResult::Success;
    int answerFrames = 0;
    std::string userId;
  };
  static Script FromSettings(const Settings& settings);

  ScriptedGameCenterService() : ScriptedGameCenterService(Script{}) {}
  explicit ScriptedGameCenterService(Script script) : script(std::move(script)) {}

  void Authenticate(std::function<void(bool)> callback) override;
  std::string LocalUserId() const override { return *authenticated_ ? script.userId : std::string(); }

  Script script;
  int32_t authenticateCalls = 0;

 private:
  std::shared_ptr<bool> authenticated_ = std::make_shared<bool>(false);
};

}  // namespace engine::services
