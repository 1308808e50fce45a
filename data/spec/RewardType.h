#pragma once
// Reward kinds of table rows and reward lines. SEASON_PASS and SEASON_PASS_P share 1401 (table data):
// code cannot tell them apart, and a value of 1401 is written and named SEASON_PASS.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class RewardType : int32_t {
  NONE = 0,
  GOLD = 1000,
  JEWEL = 1001,
  RB_STONE = 1002,
  PET_STONE = 1003,
  ENHANCE_SCROLL = 1004,
  PVP_TICKET = 1005,
  EVENT_TOKEN = 1006,
  WING_8 = 1201,
  SEASON_PASS = 1401,
  SEASON_PASS_P = 1401,
};
KELVARIS_ENUM_NAMES(RewardType, NONE, GOLD, JEWEL, RB_STONE, PET_STONE, ENHANCE_SCROLL, PVP_TICKET, EVENT_TOKEN,
                    WING_8, SEASON_PASS, SEASON_PASS_P)
