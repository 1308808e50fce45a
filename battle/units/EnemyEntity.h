#pragma once
// The monster unit: taken from the monster pool and set up by the stage spawner. It sleeps until its
// target comes near, takes less damage by the stage's defence rules, and grants the kill rewards.
#include "battle/units/Entity.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

class EnemyEntity : public Entity {
 public:
  // Main-line defence fraction; the map sets it for each monster.
  void SetDefensePer(float value) { _monsterDefensePer = value; }
  // Wakes the monster once its target is near; asleep, it runs none of the base per-frame step.
  void UpdateEntity() override;
  void UpdateAwakeCheck();
  // Shows or hides the aura and its eye effect; nothing without an aura.
  void SetActiveAura(bool active);
  // Nothing while the player's hero is dead; the boss-equipment stage and the defence scale the hit.
  bool BeHit(HitInfo& hitInfo) override;
  // The kill rewards, then the base death, then the player's records saved at the frame end.
  void Death() override;

  engine::Ref<engine::SceneObject> _goAura;   // none: no aura
  engine::Ref<engine::SceneObject> _goEyeFx;  // none: no eye effect
  float _awakeRange = 0;                      // world units, centre to centre
  float _monsterDefensePer = 0;               // damage reduction fraction
  bool _awake = false;                        // false again at every enable

 protected:
  void OnEnable() override;

 private:
  void GrantDrops(engine::Vector3 centre);
};
