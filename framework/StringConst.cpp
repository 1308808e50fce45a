/*
 * Looks each link up in the current settings on every call and keeps no copy, so a result reflects
 * the settings in force at that moment.
 */
#include "framework/StringConst.h"

#include "engine/core/Settings.h"

std::string StringConst::MARKET_URL() { return engine::Settings::Current().GetString("framework.market_url"); }

std::string StringConst::FB_COMMUNITY_URL() {
  return engine::Settings::Current().GetString("framework.community_url.facebook");
}

std::string StringConst::DISCORD_COMMUNITY_URL() {
  return engine::Settings::Current().GetString("framework.community_url.discord");
}

std::string StringConst::NCAFE_COMMUNITY_URL() {
  return engine::Settings::Current().GetString("framework.community_url.ncafe");
}
