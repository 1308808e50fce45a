/*
 * Finishes BuildAIHero by setting three plain fields on the opponent.
 */
#include "framework/MNHeroPool.h"

#include "battle/units/AIEntity.h"

void MNHeroPool::BindAIHero(AIEntity& ai, MNDummyData* model) {
  ai.dummyData = model;
  ai._teamType = eTeamType::AI;
  ai._unitType = eUnitType::Hero;
}
