/*
 * Fills current HP from the unit's own GetMaxHp, not from _hpMax.
 */
#include "battle/units/StatsData.h"

#include "battle/units/Entity.h"

void StatsData::ResetData(Entity& entity) { _hp = entity.GetMaxHp(); }
