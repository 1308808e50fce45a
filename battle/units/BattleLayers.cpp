#include "battle/units/BattleLayers.h"

#include <cstdint>

#include "engine/core/Engine.h"
#include "engine/physics/Physics2D.h"

int BattleLayers::BodyLayer(eTeamType team) {
  switch (team) {
    case eTeamType::My:
      return kMyBody;
    case eTeamType::Enemy:
      return kEnemyBody;
    case eTeamType::AI:
      return kAIBody;
    default:
      return -1;
  }
}

int BattleLayers::AttackLayer(eTeamType team) {
  switch (team) {
    case eTeamType::My:
      return kMyAttack;
    case eTeamType::Enemy:
      return kEnemyAttack;
    case eTeamType::AI:
      return kAIAttack;
    default:
      return -1;
  }
}

void BattleLayers::SetCollisionMatrix(engine::Physics2D& physics) {
  using P = engine::Physics2D;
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
