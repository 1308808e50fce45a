/*
 * Fills the app facts from their settings record and sets the launch state for a fresh start.
 */
#include "sdk/GameClientInfo.h"

#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Settings.h"
#include "engine/store/StoreSystem.h"

namespace Zandrel {

void GameClientInfo::Load(const AssetFields& f) {
  _iosAppId = f.String("_iosAppId");
  _attributionDevKey = f.Key("_attributionDevKey");
  int64_t appCode = engine::Settings::Current().GetInt("app.version_code", 1);
  // A code that does not fit 32 bits becomes 1, because the cast below would change its value:
  // 3000000000 gives 1.
  if (appCode < std::numeric_limits<int32_t>::min() || appCode > std::numeric_limits<int32_t>::max()) appCode = 1;
  _versionCode = f.Int("_versionCode", static_cast<int32_t>(appCode));
}

void GameClientInfo::Init() {
  SpecVersion = 1;
  VersionState = 1;
  IsFirstLaunch = true;
  engine::Engine::Require().System<engine::StoreSystem>().plain().SetInt(kFirstLoginKey, 1);
}

}  // namespace Zandrel
