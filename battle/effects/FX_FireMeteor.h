#pragma once
// The meteor of the FireMeteor cast. The effect stands where its target stood at Init; its stone falls
// from the start anchor to the end anchor in 0.45 s, then a circle of radius 3 at the target's old
// position takes a hit with a 0.5 s stun, and 1.5 s later the meteor goes back to its pool. A meteor
// cancelled during its fall still lands and hits: the fall does not depend on the object's state.
#include <cstdint>
#include <string_view>

#include "battle/effects/FxSkill.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {
class SceneObject;
class Transform;
}  // namespace engine
class Entity;

class FX_FireMeteor : public FxSkill {
 public:
  static constexpr std::string_view kPoolName = "FX_FireMeteor";
  static constexpr std::string_view kBoomFxName = "FX_MeteorBoom";
  static constexpr float kFallTime = 0.45f;
  static constexpr float kRadius = 3.0f;
  static constexpr float kStunTime = 0.5f;
  static constexpr float kStay = 1.5f;
  // The relic whose holder gains a mana point per unit a meteor kills.
  static constexpr int32_t kManaRelic = 8;
  // The template: the anchors "StartPos" and "EndPos" and the stone "Meteor".
  static void Build(engine::SceneObject& root);

  // target null: the impact point is the effect's own position.
  void Init(Entity* entity, Entity* target, float damagePer);
  void FxStart();
  // The impact's kill count: with the mana relic in the caster's data, the caster gains one mana per kill.
  void OnCallBackKillCount(int32_t kills, int32_t survivors);
  void RemoveObject() override;

  engine::Ref<engine::Transform> _tsStartPos;
  engine::Ref<engine::Transform> _tsEndPos;
  engine::Ref<engine::Transform> _tsMeteor;
  engine::Vector3 _endPos;
  engine::Ref<Entity> _myEntity;
  float _damagePer = 0.0f;

 protected:
  void Awake() override;

 private:
  static void AddKillMana(Entity* caster, int32_t kills);
};
