#pragma once
// Fixed texts: ranking keys, and the store-page and community links (settings of the build).
#include <string>
#include <string_view>

class StringConst {
 public:
  StringConst() = delete;

  // Prefix of the weekly stage-ranking key.
  static constexpr std::string_view STAGE_RANKING = "STG_RANKING_";
  static constexpr std::string_view PVP_RANKING = "PVP_RANKING";

  // The app's store page: "framework.market_url".
  static std::string MARKET_URL();
  // "framework.community_url.facebook", ".discord", ".ncafe".
  static std::string FB_COMMUNITY_URL();
  static std::string DISCORD_COMMUNITY_URL();
  static std::string NCAFE_COMMUNITY_URL();
};
