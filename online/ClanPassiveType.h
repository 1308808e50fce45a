/*
 * Numbers the kinds of clan bonus and registers their names, so that a data row can name a bonus
 * by its text.
 */
#pragma once
// The passive bonuses a clan gives its members.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class ClanPassiveType : int32_t {
  None = 0,
  ClanMemberMaxInc = 1,
  ClanAttandanceRewardInc = 2,
  TrophyRewardInc = 3,
  CrownRewardInc = 4,
  ClanBattleRewardInc = 5
};
KELVARIS_ENUM_NAMES(ClanPassiveType, None, ClanMemberMaxInc, ClanAttandanceRewardInc, TrophyRewardInc, CrownRewardInc,
                    ClanBattleRewardInc)
