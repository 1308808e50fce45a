/*
 * Holds a fixed table of setting key names in a component that does no work of its own when the
 * application pauses. The keys are views of string literals, which live as long as the program, so
 * the table owns no text and copying it is cheap.
 */
#pragma once
// The earlier edition's list of its device setting keys, kept as it shipped; nothing reads it.
#include <array>
#include <cstddef>
#include <string_view>

#include "engine/core/Component.h"

namespace KelvarisLegacy {

class DataConvert : public engine::Component {
 public:
  // Must match the initializer below, which has 70 entries, 67 of them distinct. More keys than
  // this would not compile, while fewer would leave empty views at the end without any error.
  static constexpr size_t kLocalDataCount = 70;

  // In the order it shipped; three keys occur twice.
  std::array<std::string_view, kLocalDataCount> _localData{
    "SHOP_FREE_PET_1", "SHOP_FREE_SKILL_1", "SHOP_FREE_GEM_1", "INIT_Halloween", "Halloween_STAGE_FREE_ADS_CNT",
    "Halloween_STAGE_KEY_CNT", "THUNDER_SKILL_STAGE_FREE_ADS_CNT", "THUNDER_SKILL_STAGE_KEY_CNT",
    "RELICS_FREE_ADS_CNT", "RELICS_KEY_CNT", "BOSS_FREE_ADS_CNT", "BOSS_KEY_CNT", "PET_STONE_FREE_ADS_CNT",
    "PET_STONE_KEY_CNT", "INIT_TIME", "INIT_PVP_CHECK", "PVP_END_TIME", "DAY_REWARD_CNT", "SAVE_OFFLINE_TIME",
    "AUTO_ADS_TIME", "SHOP_FREE_SKILL_1", "SHOP_FREE_PET_1", "SHOP_FREE_GEM_1", "THUNDER_SKILL_DIFF",
    "THUNDER_SKILL_STAGE_CLEAR", "BOSS_EQ_STAGE_CLEAR", "BOSS_EQ_STAGE", "HERO_BUY_1", "HERO_BUY_2",
    "HERO_BUY_3", "HERO_BUY_4", "HERO_BUY_5", "HERO_BUY_6", "HERO_BUY_7", "HERO_BUY_8", "AUTO_SKILL", "AUTO",
    "PVP_NEW_TIER_SHOW", "SoundBugRewarded", "WING_8_BUY", "RELICS_PACK_BUY", "LAST_UID",
    "UPDATE_OPEN_PACK_CHECK", "SKILL_STAGE_DOWN_PACK_SHOW_CHECK", "THUNDER_STAGE_DOWN_PACK_SHOW_CHECK",
    "GROW_PACK_1_TIMER", "THUNDER_PACK_TIMER", "PET_PACK_TIMER", "SKILL_PACK_TIMER", "REVIEW_POPUP",
    "IS_CONVERT", "GUEST", "RELICS_EQ_MAX_CNT", "STAGE_TIME0", "STAGE_TIME1", "STAGE_TIME2", "STAGE_TIME3",
    "EQ_AUTO_SELL", "LOW_MODE_SETTING", "SAFE_MODE_SETTING", "CAMERA_SHAKE", "BGM", "EFF",
    "Halloween_STAGE_CLEAR", "Halloween_DIFF", "Scroll_STAGE_FREE_ADS_CNT", "Scroll_STAGE_KEY_CNT",
    "INIT_Scroll", "Scroll_STAGE_CLEAR", "Scroll_DIFF",
  };

 protected:
  // The empty body overrides the base handler, so a pause neither reads nor changes the table.
  void OnApplicationPause(bool) override {}
};

}  // namespace KelvarisLegacy
