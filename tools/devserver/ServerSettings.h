#pragma once
// What the development server answers that is not player data: the version answer, the settings rows,
// the content folder and limits, and the seed (mail and players put into a new database). Read from a
// JSON file whose every key is optional and falls back to Defaults(); the format is in README.md.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "tools/devserver/GameStore.h"
#include "tools/devserver/Json.h"

namespace kelvaris::devserver {

// The "version" answer's fields.
struct VersionSettings {
  int status = 0;  // 1 update required, 3 maintenance, 5 suspended, other values pass
  int spec_version = 1;
  int app_version = 1000;
  int language_version = 1;
  std::string isBannedMsg;
  int isBannedExpired = 0;
  // A request whose app version number is below this one is answered status 1 (0: no minimum).
  int min_app_version = 0;
};

// One settings row as the "config" answer carries it.
struct ConfigRow {
  int id = 0;
  std::string key;
  std::string value;
  std::string filter;
  std::string type;
};

struct SeedRanking {
  std::string key;
  int score = 0;
  std::string data;  // RankInfo as JSON text; its uid is replaced by the player's
};

// A player made at seeding, as if signed in once, with a nickname and ranking entries of the current week.
struct SeedPlayer {
  std::string auth_platform = "guest";
  std::string auth_id;
  std::string nickname;
  std::vector<SeedRanking> rankings;
};

// An account of the legacy server, with the old save its "data/getUserData" answers.
struct SeedLegacyAccount {
  std::string auth_platform = "guest";
  std::string auth_id;
  Json userData = Json::object();
};

// The studio policy service's answer: whether this app must ask the player's age (1) per platform.
struct FamilyPolicySettings {
  int id = 1;
  std::string app_name = "Kelvaris";
  int popup_on_android = 0;
  int popup_on_ios = 0;
};

// The cross-promotion service's answer. The pictures' base address is the server's own
// "/studio_promo/images/"; the names are files of the content folder's "promo" folder.
struct PromoSettings {
  int show_on = 1;
  std::string bantro_url = "https://promo.example.com/kelvaris?app=kelvaris";
  std::string table_name = "bantro";
  int table_version = 1;
  int app_id = 1;
  std::string icon_name = "icon.png";
  std::string front_popup_name = "popup.png";
  std::string banner_name = "banner.png";
  std::string banner_web_name;
  std::string banner_web_rolling_name;
  std::string video_url;
};

struct ServerSettings {
  std::string contentDir = "content";
  size_t maxBodyBytes = 1024 * 1024;
  int rankingListSize = 100;
  VersionSettings version;
  std::vector<ConfigRow> config = DefaultConfig();
  std::vector<Mail> mail;
  std::vector<SeedPlayer> players;
  std::vector<SeedLegacyAccount> legacyAccounts;
  FamilyPolicySettings familyPolicy;
  PromoSettings promo;

  // ultra_enhance_max 10, ultra_enhance_material_count 3, storage_max 250, user_level_max 100.
  static std::vector<ConfigRow> DefaultConfig();

  // Settings from JSON text over the defaults; a relative contentDir is taken from baseDir. Config rows of
  // the text replace the default row of the same key; default rows of other keys stay.
  static std::optional<ServerSettings> Parse(const std::string& text, const std::string& baseDir,
                                             std::string& error);
  static std::optional<ServerSettings> LoadFile(const std::string& path, std::string& error);
};

}  // namespace kelvaris::devserver
