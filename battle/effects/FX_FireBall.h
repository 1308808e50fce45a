#pragma once
// The homing fire ball of the FireBall cast and of the enhanced fire orb. A normal ball first swings back
// 5 units away from its target (its circle off, so it cannot hit yet) and flies 0.2 s later; an enhanced
// one flies at once. In flight it moves straight toward the target's centre at 30 units per second. It
// explodes (a circle of radius 1.5) at the first of: the first opposing body it touches, arrival within
// 0.1 of the target's centre, 1.5 s after Init. A ball whose target was destroyed stops where it is and
// waits for a contact or its timer.
#include <cstdint>
#include <string>
#include <string_view>

#include "battle/effects/FxHitList.h"
#include "battle/effects/FxSkill.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class AtkColl;
class Entity;

class FX_FireBall : public FxSkill {
 public:
  static constexpr std::string_view kPoolName = "FX_FireBall";
  static constexpr std::string_view kHitFxName = "FX_FireBallHit";
  static constexpr std::string_view kEnhancedSound = "kv_sfx_ingame_ultraskill_fireball_1";
  static constexpr float kLife = 1.5f;
  static constexpr float kSwingBack = 0.2f;
  static constexpr float kSwingBackDistance = 5.0f;
  static constexpr float kSwingBackJitter = 1.5f;
  static constexpr float kBlastRadius = 1.5f;
  // The template: the ball with its trigger circle.
  static void Build(engine::SceneObject& root);

  // Starts a ball at its current place toward target. direction is not read.
  void Init(Entity* entity, Entity* target, int32_t direction, float damagePer, bool isEnhanceSkill);
  // Contact with an opposing body: the first one explodes the ball.
  void OnCallBackTriggerEnter(Entity* unit);
  void PushHitEntity(Entity* unit) { _hitList.PushHitEntity(unit); }
  // Explodes and returns the ball; nothing while its object is inactive.
  void EndFx();
  // The flight step of one frame (while the target exists).
  void UpdateHomingMove();
  // Kills the end timer and returns the ball.
  void RemoveObject() override;

  engine::Ref<Entity> _myEntity;
  engine::Ref<Entity> _tsEndTarget;
  int32_t _step = 0;  // 0 waiting or swinging back, 1 flying
  FxHitList _hitList;
  engine::Ref<AtkColl> _atkColl;
  engine::Ref<engine::Transform> _transform;
  float _damagePer = 0.0f;
  bool _isEnhanceSkill = false;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Bind();
  void ShowCircle(bool show);
  void FaceTarget();

  bool bound_ = false;
  std::string endId_;
};
