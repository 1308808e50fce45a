#pragma once
// The studio SDK's server and content-host addresses: the settings record "sdk.GameServerInfo". The
// product server is the setting "net.legacy_server_url" (the legacy server), so a test or the command
// line points it elsewhere.
#include <string>

#include "sdk/Util.h"

namespace Zandrel {

class GameServerInfo {
 public:
  static constexpr std::string_view kAssetName = "GameServerInfo";
  static GameServerInfo& Instance() { return Util::LoadedAsset<GameServerInfo>(kAssetName); }

  void Load(const AssetFields& fields);
  // Picks the product addresses; the content base is "<product CDN>/<project id>/".
  void Init();

  // Both log when empty and answer all the same.
  const std::string& GetServerAddress() const;
  const std::string& GetCDNAddress() const;
  const std::string& GetProjectID() const { return _projectID; }

 private:
  std::string _projectID;
  std::string _ProductServer;
  std::string _DevelopmentServer;
  std::string _StageServer;
  std::string _ProductCDN;
  std::string _DevelopmentCDN;
  std::string _StageCDN;
  std::string _serverAddress;
  std::string _cdnAddress;
};

}  // namespace Zandrel
