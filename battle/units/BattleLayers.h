#pragma once
// The collision layers of the battle: body circles by team, attack circles and effects by the team of the
// unit they are bound to, and the one layer-collision matrix of every scene that fights. The circles never
// check teams themselves; the matrix decides which attack circle can touch which body:
//   the player's attacks (12) meet enemy bodies (10) and the arena opponent's bodies (14);
//   the enemies' attacks (11) meet the player's bodies (9);
//   the opponent's attacks (13) meet the player's bodies (9) and opponent bodies (14), so in a free-for-all
//   room opponents hit each other (an attack circle never lists its own owner).
#include "battle/units/eTeamType.h"

namespace engine {
class Physics2D;
}

struct BattleLayers {
  static constexpr int kMyBody = 9;
  static constexpr int kEnemyBody = 10;
  static constexpr int kEnemyAttack = 11;
  static constexpr int kMyAttack = 12;
  static constexpr int kAIAttack = 13;
  static constexpr int kAIBody = 14;

  // The body layer of a unit of the team; -1 for None (the template's layer stays).
  static int BodyLayer(eTeamType team);
  // The layer of an attack circle or effect bound to a unit of the team; -1 for None.
  static int AttackLayer(eTeamType team);
  // Among the battle layers exactly the pairs above meet; a battle layer meets no other layer.
  static void SetCollisionMatrix(engine::Physics2D& physics);
  // The same on the current engine's physics.
  static void SetCollisionMatrix();
};
