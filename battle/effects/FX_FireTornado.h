#pragma once
// The fire tornado of the FireTornado cast.
#include <string_view>

#include "battle/units/Entity.h"

// ---- pending: the tornado's chase, attacks and return
class FX_FireTornado : public Entity {
 public:
  static constexpr std::string_view kPoolName = "FX_FireTornado";

  void Init(Entity* entity, float damagePer, float duration) {
    // pending: the chase and the timed attacks for duration seconds
    (void)entity, (void)damagePer, (void)duration;
  }
};
