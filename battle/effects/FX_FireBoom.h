#pragma once
// The fire boom of the FireBoom cast ("FX_FireBoom", enhanced "FX_FireBoom2").
#include <string_view>

#include "battle/effects/FxSkill.h"

class Entity;

// ---- pending: the blast over the field and the enhanced burning field
class FX_FireBoom : public FxSkill {
 public:
  static constexpr std::string_view kPoolName = "FX_FireBoom";
  static constexpr std::string_view kEnhancedPoolName = "FX_FireBoom2";

  void Init(Entity* entity, float damagePer, bool isEnhanceSkill) {
    // pending: the blast 1.25 s later, and the enhanced form's burning field
    (void)entity, (void)damagePer, (void)isEnhanceSkill;
  }
};
