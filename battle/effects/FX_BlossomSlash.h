#pragma once
// The blossom strike: five field-wide strikes one second apart after a 2.3 s charge, then back to its pool
// "FX_BlossomSlash".
#include <string_view>

#include "battle/effects/FxSkill.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"

class Entity;

// pending: the charge, the five strikes and the return to the pool
class FX_BlossomSlash : public FxSkill {
 public:
  static constexpr std::string_view kPoolName = "FX_BlossomSlash";

  // Starts the charge; factor scales each strike's hit.
  void Init(Entity* caster, float damagePer) {
    // pending: the charge and the strikes
    _myEntity = caster;
    _damagePer = damagePer;
  }
  // The template: the component alone.
  static void Build(engine::SceneObject& root) { root.AddComponent<FX_BlossomSlash>(); }

  engine::Ref<Entity> _myEntity;
  float _damagePer = 0.0f;
};
