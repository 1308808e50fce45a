/*
 * Gives a unit a fixed extra move speed and switches on a hero's thunder trail.
 */
#include "battle/effects/FX_ThunderRunEnhance.h"

#include "battle/units/Entity.h"
#include "battle/units/HeroEntity.h"

void FX_ThunderRunEnhance::Init(Entity* entity) {
  _entity = entity;
  if (!entity) return;
  entity->SetAddMoveSpeed(kAddMoveSpeed);
  if (auto* hero = dynamic_cast<HeroEntity*>(entity)) hero->SetActiveTrailThunder(true);
}
