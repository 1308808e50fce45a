#pragma once
// Monster kinds of the stage maps; a kind's name is its monster-pool key. The markers (None, MonsterEnd,
// BossStart, BossEnd) bound the ranges the maps draw from and are never spawned.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class eMonster : int32_t {
  None = -1,
  Reaper = 0,
  Gargoyle = 1,
  SkelMini = 2,
  OrcBomber = 3,
  Orc = 4,
  Skl = 5,
  Bat = 6,
  Tauren = 7,
  MonsterEnd = 8,
  BossStart = 9,
  Boss_OrcKing = 10,
  Boss_WolfRider = 11,
  Boss_Golem = 12,
  Boss_DarkKnight = 13,
  Boss_Queen = 14,
  Boss_OrcKing2 = 15,
  BossEnd = 16,
  Cow = 17,
};
KELVARIS_ENUM_NAMES(eMonster, None, Reaper, Gargoyle, SkelMini, OrcBomber, Orc, Skl, Bat, Tauren, MonsterEnd,
                    BossStart, Boss_OrcKing, Boss_WolfRider, Boss_Golem, Boss_DarkKnight, Boss_Queen,
                    Boss_OrcKing2, BossEnd, Cow)
