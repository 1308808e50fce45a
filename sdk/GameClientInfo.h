#pragma once
// The studio SDK's record of app and device facts, loaded once by class name.
#include <cstdint>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Settings.h"

namespace Zandrel {

// pending: the packaged settings record (its stored fields, Init and the first-launch flag)
class GameClientInfo {
 public:
  static GameClientInfo& Instance() {
    static GameClientInfo info;
    return info;
  }

  std::string Platform() const { return "android"; }
  // The app's version code.
  int32_t VersionCode() const {
    // pending: the packaged record's field; meanwhile the setting "app.version_code" (1)
    return static_cast<int32_t>(engine::Settings::Current().GetInt("app.version_code", 1));
  }
  std::string GetDeviceID() const { return engine::SystemInfo::deviceUniqueIdentifier(); }
};

}  // namespace Zandrel
