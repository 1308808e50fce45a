#pragma once
// The homing dagger: launched sideways from the caster, it curves toward its target, turns straight at
// it after a random 0.25..0.5 s and flies on through, hitting every opposing unit it touches once. Back
// to its pool 1.5 s after Init. While its target is gone it stops where it is.
//
// Template: the component on the root, its attack circle (AtkColl on a child with a circle collider)
// and a trail; _moveSpeed and _homingAngle are template values.
#include <string>
#include <string_view>

#include "battle/effects/FxHitList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
namespace render {
class TrailRenderer;
}
}  // namespace engine
class AtkColl;
class Entity;

class FX_AssassinProjectile : public engine::Component {
 public:
  static constexpr std::string_view kPoolName = "FX_AssassinProjectile";
  static constexpr std::string_view kHitFxName = "FX_AssassinProjectileHit";
  static constexpr float kLife = 1.5f;
  static constexpr float kStraightSpeed = 30.0f;  // after the turn

  // direction +1 or -1: the side it leaves on; damagePer scales each hit.
  void Init(Entity* caster, Entity* target, int direction, float damagePer);
  // A body entered the circle: hit once per unit and life.
  void OnCallBackTriggerEnter(Entity* unit);
  // Lists the unit as hit; false when it was listed already (or null).
  bool PushHitEntity(Entity* unit) { return _hitList.PushHitEntity(unit); }
  // One frame of flight; the per-frame step runs it while the target exists.
  void UpdateHomingMove(float dt);
  // Back to the pool.
  void EndFx();

  // A template with a circle of radius 0.5 and a trail.
  static void Build(engine::SceneObject& root);

  engine::Ref<Entity> _myEntity;
  engine::Ref<Entity> _tsEndTarget;
  float _moveSpeed = 0.0f;    // first phase, units per second
  float _homingAngle = 0.0f;  // first phase, degrees per second
  float _homingTime = 0.0f;   // since Init
  int _step = 0;              // 0 curving, 1 after the turn
  engine::Ref<engine::render::TrailRenderer> _trail;
  engine::Ref<engine::Transform> _transform;
  FxHitList _hitList;
  engine::Ref<AtkColl> _atkColl;
  float _damagePer = 0.0f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Turn();
  // Subscribes the contact to the circle's enter event, once per circle.
  void BindCircle();
  std::string tweenId_;
  engine::Ref<AtkColl> boundCircle_;
};
