#pragma once
// A battle unit: the player's hero, a monster, a pet, the arena opponent.
#include "engine/core/Component.h"

class MNData;

// pending: the battle unit base (stats, hits, animation, death)
class Entity : public engine::Component {
 public:
  // The player data the unit fights with: the live store for the player's hero, the generated
  // opponent's store for the arena opponent.
  // pending: the hero and opponent units answer their stores
  virtual MNData* GetData() const { return nullptr; }
  // Current hit points at 0 or below.
  // pending: hit points; until they exist no unit is dead
  virtual bool IsDeath() const { return false; }
};
