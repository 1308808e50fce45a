#pragma once
// The fire orb of the FireOrb cast; one class serves "FX_FireOrb" and "FX_FireOrb2", each returned by
// its template's PushObject. The normal orb drifts straight in a random direction and sheds a fire arrow
// in a random direction every _randArrowCoolMax seconds; the enhanced one circles its caster (its own
// random speed and turn rate) and, as often, shoots an enhanced fire ball at a random enemy. The gathered
// time carries over from the orb's previous use: Init does not reset it, so a reused orb may shoot early.
#include <string_view>

#include "battle/effects/FxSkill.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
namespace render {
class TrailRenderer;
}
}  // namespace engine
class Entity;

class FX_FireOrb : public FxSkill {
 public:
  static constexpr std::string_view kPoolName = "FX_FireOrb";
  static constexpr std::string_view kEnhancedPoolName = "FX_FireOrb2";
  static constexpr std::string_view kArrowPoolName = "FX_FireOrbArrow";
  static constexpr float kArrowGrowTime = 0.55f;
  static constexpr float kEnhancedBallFactor = 3.5f;
  // Template values.
  static constexpr float kArrowCoolMax = 0.4f;
  static constexpr float kLife = 4.0f;
  static constexpr float kEnhancedLife = 6.0f;
  // The template of either pool name (its timed return and trail).
  static void Build(engine::SceneObject& root, std::string_view poolName);

  // target is not read.
  void Init(Entity* entity, Entity* target, float damagePer, bool isEnhanceSkill);
  // Normal orb: an arrow every _randArrowCoolMax seconds.
  void UpdateRandomArrow();
  // Enhanced orb: an enhanced fire ball at a random enemy every _randArrowCoolMax seconds; without an
  // enemy the gathered time stays, so it shoots in the first frame one exists.
  void UpdateRandomArrow2();
  // Enhanced orb: steer toward the caster and advance, circling it.
  void UpdateHomingMove();
  // Clears the caster's enhanced-skill flag and returns the orb.
  void RemoveObject() override;

  float _randArrowCool = 0.0f;
  float _randArrowCoolMax = kArrowCoolMax;
  engine::Ref<Entity> _myEntity;
  engine::Ref<engine::Transform> _transform;
  engine::Ref<engine::render::TrailRenderer> _trail;
  float _moveSpeed = 5.0f;
  float _damagePer = 0.0f;
  bool _isEnhanceSkill = false;
  float _moveSpeed2 = 0.0f;  // orbit speed
  float _angle = 0.0f;       // orbit turn rate, degrees per second

 protected:
  void Awake() override;
  void Update() override;
  void OnDisable() override;
};
