#pragma once
// The arena opponent: a hero that plays from its own generated data model instead of the player's.
#include <cstdint>

#include "battle/units/HeroEntity.h"

// pending: the opponent's data model, its tables, the enable step that generates it and the disable step
class AIEntity : public HeroEntity {
 public:
  // Companions the opponent has so far; the spawner spaces a new one by it.
  int32_t GetPetCount() const {
    // pending: the length of the hero's companion list
    return petCount;
  }

  // ---- Pending: what the calls above answer, set by tests until the opponent is built
  int32_t petCount = 0;
};
