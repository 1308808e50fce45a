#pragma once
// The straight fire arrow a normal fire orb sheds: it flies along its facing at _moveSpeed and explodes
// (a circle of radius 1.5) at its first contact with an opposing body, or goes back to its pool unexploded
// 1.5 s after Init.
#include <string>
#include <string_view>

#include "battle/effects/FxHitList.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class AtkColl;
class Entity;

class FX_FireOrbArrow : public engine::Component {
 public:
  static constexpr std::string_view kPoolName = "FX_FireOrbArrow";
  static constexpr std::string_view kShotSound = "kv_sfx_ingame_skill_fireball_0";
  static constexpr std::string_view kBlastSound = "kv_sfx_ingame_skill_fireball_1";
  static constexpr float kLife = 1.5f;
  static constexpr float kBlastRadius = 1.5f;
  // The template: the arrow with its trigger circle.
  static void Build(engine::SceneObject& root);

  void Init(Entity* entity, float damagePer);
  // Contact with an opposing body: the first one explodes the arrow.
  void OnCallBackTriggerEnter(Entity* unit);
  void PushHitEntity(Entity* unit) { _hitList.PushHitEntity(unit); }
  // Back to the pool unexploded; nothing while inactive.
  void EndFx();
  // Straight along the facing.
  void UpdateHomingMove();

  engine::Ref<Entity> _myEntity;
  engine::Ref<engine::Transform> _transform;
  FxHitList _hitList;
  engine::Ref<AtkColl> _atkColl;
  float _damagePer = 0.0f;
  float _moveSpeed = 15.0f;

 protected:
  void Awake() override;
  void Update() override { UpdateHomingMove(); }

 private:
  void Bind();

  bool bound_ = false;
  std::string endId_;
};
