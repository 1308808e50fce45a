#pragma once
// The rolling slash of the enhanced blow: a field that travels with the caster for its duration, hits
// everything within 7 of it continuously (each unit again every 0.05 s) and speeds the caster up while
// it has a target. The caster's enhanced-skill flag is set for the field's life.
//
// Taken from the pool inactive (MNPool::PopFromPool); Init activates it. Without a caster it goes back
// to the pool at once.
#include <string>
#include <string_view>

#include "battle/effects/FxSkill.h"
#include "engine/core/Ref.h"
#include "framework/MNPoolHandle.h"

namespace engine {
class SceneObject;
class Transform;
namespace render {
class TrailRenderer;
}
}  // namespace engine
class Entity;
class HitInfo;

class FX_RollSlash : public FxSkill {
 public:
  static constexpr std::string_view kPoolName = "FX_RollSlash";
  static constexpr float kRadius = 7.0f;
  static constexpr float kReHit = 0.05f;
  static constexpr std::string_view kHitFxName = "FX_AssassinBlowHit";
  static constexpr float kHitFxScale = 0.7f;
  static constexpr float kScale = 1.5f;

  // hit is copied for every unit the field touches; duration in seconds.
  void Init(Entity* caster, const HitInfo& hit, float duration);
  // Follows the caster and faces its target; nothing while either is missing.
  void UpdateMove();
  // Ends the field: the caster's flag and extra speed cleared, the area attack and the field back in
  // their pools (also when the caster's clean-up has deactivated it already); repeat calls are harmless.
  void RemoveObject() override;

  // A template with a rotation root and a trail.
  static void Build(engine::SceneObject& root);

  engine::Ref<Entity> _entity;
  engine::Ref<engine::Transform> _transform;
  MNPoolHandle _goFxColl;  // the continuous area attack of this use
  engine::Ref<engine::Transform> _collTs;
  engine::Ref<engine::Transform> _tsRotationRoot;
  engine::Ref<engine::render::TrailRenderer> _trail;
  float _addMoveSpeed = 10.0f;

 protected:
  void Awake() override;
  void Update() override { UpdateMove(); }

 private:
  std::string tweenId_;
};
