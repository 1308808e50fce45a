#pragma once
// The skill number used everywhere: the skill rows' `skillType`, the player's skill entries, the
// slot table. 16 only marks the end of the active range.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class eSkillType : int32_t {
  None = -1,
  AssassinBackStun = 0,
  AssassinKnifeBlades = 1,
  AssassinSpear = 2,
  AssassinProjectile = 3,
  AssassinCopy = 4,
  AssassinBlow = 5,
  FireBall = 6,
  FireMeteor = 7,
  FireOrb = 8,
  FireDash = 9,
  FireTornado = 10,
  FireBoom = 11,
  ThunderBackAttack = 12,
  ThunderStroke = 13,
  ThunderChainBall = 14,
  ThunderRun = 15,
  SkillEnd = 16,
  PassiveDoubleCasting = 100,
  PassiveAdditionalDamageToBoss = 101,
  PassiveMaxMana = 102,
  Cherryblossomblow = 103,
};
KELVARIS_ENUM_NAMES(eSkillType, None, AssassinBackStun, AssassinKnifeBlades, AssassinSpear, AssassinProjectile,
                    AssassinCopy, AssassinBlow, FireBall, FireMeteor, FireOrb, FireDash, FireTornado, FireBoom,
                    ThunderBackAttack, ThunderStroke, ThunderChainBall, ThunderRun, SkillEnd, PassiveDoubleCasting,
                    PassiveAdditionalDamageToBoss, PassiveMaxMana, Cherryblossomblow)
