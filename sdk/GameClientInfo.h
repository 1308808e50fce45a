#pragma once
// The studio SDK's app and device facts: the settings record "sdk.GameClientInfo". The attribution
// developer key is a key (kept out of the log); the version code falls back to "app.version_code".
#include <cstdint>
#include <string>

#include "engine/core/Application.h"
#include "sdk/Util.h"

namespace Zandrel {

class GameClientInfo {
 public:
  static constexpr std::string_view kAssetName = "GameClientInfo";
  static constexpr std::string_view kFirstLoginKey = "ClientInfo_FirstLogin";
  static GameClientInfo& Instance() { return Util::LoadedAsset<GameClientInfo>(kAssetName); }

  void Load(const AssetFields& fields);
  // A fresh start: spec version and version state 1, first launch; stores 1 under "ClientInfo_FirstLogin".
  void Init();

  std::string Platform() const { return "android"; }
  std::string PackageName() const { return engine::Application::identifier(); }
  const std::string& IosAppId() const { return _iosAppId; }
  const std::string& AttributionDevKey() const { return _attributionDevKey; }
  int32_t VersionCode() const { return _versionCode; }
  std::string GetDeviceID() const { return engine::SystemInfo::deviceUniqueIdentifier(); }

  int32_t SpecVersion = 0;
  int32_t VersionState = 0;
  int32_t MaxVersion = 0;
  std::string ADID;
  bool IsFirstLaunch = false;

 private:
  std::string _iosAppId;
  std::string _attributionDevKey;
  int32_t _versionCode = 1;
};

}  // namespace Zandrel
