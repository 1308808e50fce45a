/*
 * Maps a team to its body or attack layer and tells the physics which of these layers may touch.
 * Both lookups share one helper, and the overload without arguments passes the current engine's
 * physics to the other.
 */
#include "battle/units/BattleLayers.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

namespace {

// The layer of the team among the three given; -1 for None.
int ForTeam(eTeamType team, int my, int enemy, int ai) {
  if (team == eTeamType::My) return my;
  if (team == eTeamType::Enemy) return enemy;
  if (team == eTeamType::AI) return ai;
  return -1;
}

}  // namespace

int BattleLayers::BodyLayer(eTeamType team) { return ForTeam(team, kMyBody, kEnemyBody, kAIBody); }

int BattleLayers::AttackLayer(eTeamType team) { return ForTeam(team, kMyAttack, kEnemyAttack, kAIAttack); }

void BattleLayers::SetCollisionMatrix(engine::Physics2D& physics) {
  using P = engine::Physics2D;
  // Each row is a layer and the mask of layers it meets. Each pair stands in both rows, as
  // kAIAttack with kMyBody, so a change to one row needs its counterpart.
  const uint32_t masks[][2] = {
      {kMyBody, P::LayerBit(kEnemyAttack) | P::LayerBit(kAIAttack)},
      {kEnemyBody, P::LayerBit(kMyAttack)},
      {kEnemyAttack, P::LayerBit(kMyBody)},
      {kMyAttack, P::LayerBit(kEnemyBody) | P::LayerBit(kAIBody)},
      {kAIAttack, P::LayerBit(kMyBody) | P::LayerBit(kAIBody)},
      {kAIBody, P::LayerBit(kMyAttack) | P::LayerBit(kAIAttack)},
  };
  for (const auto& row : masks) physics.SetLayerCollisionMask(static_cast<int>(row[0]), row[1]);
}

void BattleLayers::SetCollisionMatrix() { SetCollisionMatrix(engine::Engine::Require().System<engine::Physics2D>()); }
