/*
 * Ends the stage when the player's hero stands within reach of the marker, measured on x and y
 * only, and hides the marker only if EndStage returns true.
 */
#include "battle/units/EndPosEntity.h"

#include "battle/units/HeroEntity.h"
#include "engine/core/SceneObject.h"
#include "engine/math/Vector2.h"
#include "flow/MNGame.h"

void EndPosEntity::TargetCheck() {
  MNGame* game = MNGame::ins.get();
  const HeroEntity* hero = game ? game->_heroEntity.get() : nullptr;
  if (!hero) return;
  const engine::Vector3 a = hero->GetPosition();
  const engine::Vector3 b = GetPosition();
  if (engine::Vector2::Distance({a.x, a.y}, {b.x, b.y}) > kReach) return;
  if (game->EndStage(false)) gameObject()->SetActive(false);
}
