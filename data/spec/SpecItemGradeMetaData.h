#pragma once
// Stat coefficients of one item grade; id is the grade (0..4 normal items, 5 set items). hpSpd is
// carried; no formula reads it.
#include <cstdint>

#include "data/spec/LocalizedMetaData.h"

struct SpecItemGradeMetaData : LocalizedMetaData {
  int32_t grade = 0;
  float damagePer = 0;
  float criticalPer = 0;
  float criticalDmg = 0;
  float maxMana = 0;
  float manaSpeed = 0;
  float moveSpeed = 0;
  float damage = 0;
  float atkSpd = 0;
  float maxHp = 0;
  float hpSpd = 0;

  KELVARIS_SERIAL(SpecItemGradeMetaData, KELVARIS_BASE(LocalizedMetaData), KELVARIS_FIELD(grade),
                  KELVARIS_FIELD(damagePer), KELVARIS_FIELD(criticalPer), KELVARIS_FIELD(criticalDmg),
                  KELVARIS_FIELD(maxMana), KELVARIS_FIELD(manaSpeed), KELVARIS_FIELD(moveSpeed),
                  KELVARIS_FIELD(damage), KELVARIS_FIELD(atkSpd), KELVARIS_FIELD(maxHp), KELVARIS_FIELD(hpSpd))
};
