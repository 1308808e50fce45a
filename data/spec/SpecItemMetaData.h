#pragma once
// One equipment item. damage, atkSpd and maxHp are the item's base values; any other field only
// marks, by being non-zero, that the item has that stat.
#include <cstdint>

#include "data/spec/LocalizedMetaData.h"
#include "data/spec/eEquipmentType.h"

struct SpecItemMetaData : LocalizedMetaData {
  eEquipmentType itemType = eEquipmentType::Weapon;
  int32_t damage = 0;
  float atkSpd = 0;
  float damagePer = 0;
  float criticalPer = 0;
  float criticalDmg = 0;
  int32_t maxHp = 0;
  int32_t maxMana = 0;
  float manaSpeed = 0;
  float moveSpeed = 0;

  KELVARIS_SERIAL(SpecItemMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(itemType, ByName),
                  KELVARIS_FIELD(damage), KELVARIS_FIELD(atkSpd), KELVARIS_FIELD(damagePer),
                  KELVARIS_FIELD(criticalPer), KELVARIS_FIELD(criticalDmg), KELVARIS_FIELD(maxHp),
                  KELVARIS_FIELD(maxMana), KELVARIS_FIELD(manaSpeed), KELVARIS_FIELD(moveSpeed))
};
