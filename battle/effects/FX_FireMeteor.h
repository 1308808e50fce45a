#pragma once
// The meteor of the FireMeteor cast.
#include <string_view>

#include "battle/effects/FxSkill.h"

class Entity;

// ---- pending: the meteor's fall, impact and return
class FX_FireMeteor : public FxSkill {
 public:
  static constexpr std::string_view kPoolName = "FX_FireMeteor";

  void Init(Entity* entity, Entity* target, float damagePer) {
    // pending: the fall onto the target's position and the impact
    (void)entity, (void)target, (void)damagePer;
  }
};
