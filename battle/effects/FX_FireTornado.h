#pragma once
// The fire tornado of the FireTornado cast: a battle unit of kind Skill (stepped by the unit driver, kept
// out of the unit registry). For `duration` seconds after Init it chases one random enemy of its caster
// until that one dies, and every _attackCoolMax seconds hits every body inside its circle; then it stands
// still for 1.1 s (not at all with _isThunder) and goes back to its pool. Its timers run whether or not its
// object is active, so a tornado the caster's clean-up switched off still returns on time. The gathered
// attack time carries over from its previous use: the first attack may come early.
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/Entity.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
}

class FX_FireTornado : public Entity {
 public:
  static constexpr std::string_view kPoolName = "FX_FireTornado";
  static constexpr std::string_view kAttackSound = "kv_sfx_ingame_skill_tornado_1";
  static constexpr float kLinger = 1.1f;
  // Template values.
  static constexpr float kAttackCoolMax = 0.3f;
  static constexpr float kMoveSpeed = 3.0f;
  static constexpr float kCircleRadius = 1.5f;
  // The template: kind Skill, its circle, its attack interval and move speed.
  static void Build(engine::SceneObject& root);

  void Init(Entity* entity, float damagePer, float duration);
  // In place of the unit step: the attack timer, then the chase.
  void UpdateEntity() override;
  void UpdateAttackCool();
  // Every body inside the circle takes its own hit; nothing once the tornado stopped.
  void FxAttack();
  // Drops a dead target, picks a random enemy when it has none, and steps toward it.
  void UpdateTarget();
  // Back to its pool.
  void EndFx();

  float _attackCool = 0.0f;
  float _attackCoolMax = kAttackCoolMax;
  bool _isUpdate = false;
  engine::Ref<Entity> _entity;
  bool _isThunder = false;
  float _damagePer = 0.0f;

 private:
  std::vector<engine::Ref<Entity>> inside_;  // reused by every attack
};
