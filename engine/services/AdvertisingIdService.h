#pragma once
// The platform's advertising-id query.
//
// The scripted one answers from "services.advertising_id.*": "id" (empty by default), "tracking_enabled"
// (true), "error" (empty), "answer_frames" (1; negative: never). It counts the queries.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace engine::services {

struct AdvertisingIdAnswer {
  std::string id;
  bool trackingEnabled = false;
  std::string error;
};

class AdvertisingIdService {
 public:
  virtual ~AdvertisingIdService() = default;

  // Asynchronous: callback once, on the main thread.
  virtual void Request(std::function<void(const AdvertisingIdAnswer&)> callback) = 0;

  static std::shared_ptr<AdvertisingIdService> MakeDefault(Engine& engine);
};

class ScriptedAdvertisingIdService final : public AdvertisingIdService {
 public:
  struct Script {
    AdvertisingIdAnswer answer{{}, true, {}};
    int answerFrames = 1;
  };
  static Script FromSettings(const Settings& settings);

  ScriptedAdvertisingIdService() : ScriptedAdvertisingIdService(Script{}) {}
  explicit ScriptedAdvertisingIdService(Script script) : script(std::move(script)) {}

  void Request(std::function<void(const AdvertisingIdAnswer&)> callback) override;

  Script script;
  int32_t requests = 0;
};

}  // namespace engine::services
