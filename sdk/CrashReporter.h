#pragma once
// The SDK's crash-reporter placeholder: it listens to the log and reports nothing.
#include "engine/core/Debug.h"
#include "framework/ComponentSingleton.h"

namespace Zandrel {

class CrashReporter : public ComponentSingleton<CrashReporter> {
 public:
  bool Initialized() const { return initialized_; }
  void SetInitialized(bool value) { initialized_ = value; }

  // Ignores every line.
  static void HandleLog(engine::LogLevel /*level*/, const std::string& /*message*/) {}

 protected:
  void Awake() override;
  void Start() override {}
  void OnDestroy() override;

 private:
  bool initialized_ = false;
  int logHandle_ = 0;
};

}  // namespace Zandrel
