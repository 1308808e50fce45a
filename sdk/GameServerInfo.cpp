/*
 * Resolves the addresses of the legacy server and the content host. Load copies the settings
 * record into the fields, Init then derives the two addresses in use from the product fields, and
 * the getters answer those, so a read before Init finds them empty.
 */
#include "sdk/GameServerInfo.h"

#include "engine/core/Debug.h"
#include "engine/core/Settings.h"
#include "sdk/BuildConfig.h"

namespace Zandrel {

namespace {
constexpr const char* kDefaultLegacyServer = "https://legacy.kelvaris.example.com/kelvaris/";
}  // namespace

void GameServerInfo::Load(const AssetFields& f) {
  _projectID = f.String("_projectID");
  // The setting wins over the record's field, and the constant serves only when both are absent.
  _ProductServer = engine::Settings::Current().GetString("net.legacy_server_url",
                                                         f.String("_ProductServer", kDefaultLegacyServer));
  _DevelopmentServer = f.String("_DevelopmentServer");
  _StageServer = f.String("_StageServer");
  _ProductCDN = f.String("_ProductCDN");
  _DevelopmentCDN = f.String("_DevelopmentCDN");
  _StageCDN = f.String("_StageCDN");
}

void GameServerInfo::Init() {
  // The build mode is always the product's.
  (void)BuildConfig::Instance().GameMode();
  _serverAddress = _ProductServer;
  _cdnAddress = _ProductCDN + "/" + _projectID + "/";
}

const std::string& GameServerInfo::GetServerAddress() const {
  if (_serverAddress.empty()) Debug::LogWarning("The target game server address is empty.");
  return _serverAddress;
}

const std::string& GameServerInfo::GetCDNAddress() const {
  if (_cdnAddress.empty()) Debug::LogWarning("The target CDN address is empty.");
  return _cdnAddress;
}

}  // namespace Zandrel
