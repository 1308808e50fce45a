/*
 * Holds the analytics event names as compile-time text, so that senders and checks can share one
 * spelling. There is no state and no order of calls: a name is simply handed to the analytics hub,
 * which sends it on as the event's name. The hub also compares names to decide what an event
 * carries, so changing a value here changes both what is reported and how the event is treated.
 */
#pragma once
// The analytics event names, each equal to its own name (the two purchase names are sent so spelled).
#include <string_view>

namespace Zandrel {

// Static constexpr members are implicitly inline, so the header can be included in many places
// without a separate definition. The views point at string literals and stay valid for the whole
// run.
struct AppEventName {
  static constexpr std::string_view JEWEL_CURRENCY_SYNC = "JEWEL_CURRENCY_SYNC";
  static constexpr std::string_view AGE_GATE_STARTED = "AGE_GATE_STARTED";
  static constexpr std::string_view SET_WAVE = "SET_WAVE";
  static constexpr std::string_view MAX_LEVEL_COMPLETE = "MAX_LEVEL_COMPLETE";
  static constexpr std::string_view IDFA_CVR = "IDFA_CVR";
  static constexpr std::string_view LOBBY_BUG = "LOBBY_BUG";
  static constexpr std::string_view PVP_START = "PVP_START";
  static constexpr std::string_view PVP_END = "PVP_END";
  static constexpr std::string_view HERO_FIRST_DIE = "HERO_FIRST_DIE";
  static constexpr std::string_view HERO_DIE = "HERO_DIE";
  static constexpr std::string_view IAP_FIRST_PURCHAS = "IAP_FIRST_PURCHAS";
  static constexpr std::string_view IAP_PURCHAS = "IAP_PURCHAS";
  static constexpr std::string_view AGE_GATE_ENDED = "AGE_GATE_ENDED";
  // The hub adds the ad-free flag to this event.
  static constexpr std::string_view GAME_STARTED = "GAME_STARTED";
  static constexpr std::string_view GAME_ENDED = "GAME_ENDED";
  static constexpr std::string_view EQ_ITEM = "EQ_ITEM";
  static constexpr std::string_view SKILL_SELECT = "SKILL_SELECT";
  static constexpr std::string_view FIRST_HERO_BUY = "FIRST_HERO_BUY";
  static constexpr std::string_view HERO_CHANGE_BTN_CLICK = "HERO_CHANGE_BTN_CLICK";
  static constexpr std::string_view FIRST_AUTO_BTN_CLICK = "FIRST_AUTO_BTN_CLICK";
  static constexpr std::string_view INITIAL_LAUNCH_FUNNEL = "INITIAL_LAUNCH_FUNNEL";
  static constexpr std::string_view LAUNCH_FUNNEL = "LAUNCH_FUNNEL";
  static constexpr std::string_view CURRENCY_SINK_COIN = "CURRENCY_SINK_COIN";
  static constexpr std::string_view REWARD_AD_STARTED = "REWARD_AD_STARTED";
  // For this event the hub replaces the caller's sum with the player's rewarded-ad count.
  static constexpr std::string_view REWARD_AD_CLICK = "REWARD_AD_CLICK";
  static constexpr std::string_view REWARD_AD_ENDED = "REWARD_AD_ENDED";
  static constexpr std::string_view REWARD_AD_REWARDED = "REWARD_AD_REWARDED";
  static constexpr std::string_view BANNER_AD_CLICK = "BANNER_AD_CLICK";
  static constexpr std::string_view INTERSTITIAL_STARTED = "INTERSTITIAL_STARTED";
  static constexpr std::string_view INTERSTITIAL_CLICK = "INTERSTITIAL_CLICK";
  static constexpr std::string_view INTERSTITIAL_ENDED = "INTERSTITIAL_ENDED";
  static constexpr std::string_view INTERSTITIAL_SKIP = "INTERSTITIAL_SKIP";
  static constexpr std::string_view MULTI_AD_STARTED = "MULTI_AD_STARTED";
  static constexpr std::string_view MULTI_AD_CLICK = "MULTI_AD_CLICK";
  static constexpr std::string_view MULTI_AD_ENDED = "MULTI_AD_ENDED";
  // Recognised by the hub's advertisement check, unlike MULTI_AD_CLICK.
  static constexpr std::string_view MULTI_AD_REWARDED = "MULTI_AD_REWARDED";
  static constexpr std::string_view MULTI_AD_SKIP = "MULTI_AD_SKIP";
};

}  // namespace Zandrel
