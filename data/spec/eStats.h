#pragma once
// The nine item stats, as the factor rows and the item stat formulas name them.
#include <cstdint>

#include "engine/text/EnumNames.h"

enum class eStats : int32_t {
  DamagePer = 0,
  CriticalPer = 1,
  CriticalDamage = 2,
  MaxMana = 3,
  ManaSpeed = 4,
  MoveSpeed = 5,
  Damage = 6,
  AtkSpeed = 7,
  MaxHp = 8,
};
KELVARIS_ENUM_NAMES(eStats, DamagePer, CriticalPer, CriticalDamage, MaxMana, ManaSpeed, MoveSpeed, Damage, AtkSpeed,
                    MaxHp)
