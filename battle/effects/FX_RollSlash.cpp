/*
 * Runs one pooled use of a slash field around a caster. Init places it, starts a continuous area
 * attack and arms the end timer; UpdateMove then keeps field and area on the caster each frame.
 * The timer and an early cancel both go through RemoveObject, which drops _entity so that a second
 * call finds no caster to change.
 */
#include "battle/effects/FX_RollSlash.h"

#include "battle/effects/FxCommon.h"
#include "battle/units/Entity.h"
#include "battle/units/HitInfo.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/Util.h"

void FX_RollSlash::Awake() {
  if (!_transform) _transform = transform();
  if (!_trail) _trail = GetComponentInChildren<engine::render::TrailRenderer>(true);
  tweenId_ = FxCommon::TweenId(FxCommon::kTagRollSlash, *this);
}

void FX_RollSlash::Init(Entity* caster, const HitInfo& hit, float duration) {
  if (!caster) {
    FxCommon::ReturnToPool(kPoolName, gameObject());
    return;
  }
  // Drops an end timer still pending under this id, so a second Init within the same use is not
  // cut short by the first delay.
  engine::tween::Kill(tweenId_);
  _entity = caster;
  engine::Transform* node = _transform ? _transform.get() : transform();
  node->SetLocalScale(engine::Vector3(kScale, kScale, kScale));
  FxCommon::SetEnhanceSkillPlaying(caster, true);

  const engine::Vector3 centre = caster->GetCenterPosition();
  engine::SceneObject* area = kelvaris::Util::OnColliderAttackDuration(caster, kRadius, centre, hit, true, nullptr,
                                                                      kReHit, std::string(kHitFxName), kHitFxScale);
  // The handle is tied to this use of the pooled area, while _collTs only names its node;
  // UpdateMove checks the handle before it moves the node.
  _goFxColl = MNPoolHandle(area);
  _collTs = area ? area->transform() : nullptr;

  node->SetPosition(centre);
  if (engine::render::TrailRenderer* trail = _trail.get()) {
    // Cleared after the move, so the trail does not draw a streak from where the copy last stood.
    trail->Clear();
    trail->SetEnabled(false);
    trail->SetEnabled(true);
  }

  FxCommon::After(*this, duration, tweenId_, [this] {
    if (Entity* owner = _entity.get()) owner->SetAddMoveSpeed(0.0f);
    RemoveObject();
  });
  gameObject()->SetActive(true);
}

void FX_RollSlash::UpdateMove() {
  Entity* caster = _entity.get();
  Entity* target = caster ? caster->GetTargetEntity() : nullptr;
  // Without a target the speed is not reset here: the last value stays until the end timer or
  // RemoveObject sets it to 0.
  if (!target) return;
  const engine::Vector3 centre = caster->GetCenterPosition();
  if (engine::Transform* node = _transform.get()) node->SetPosition(centre);
  // The area attack's node only while it is still this field's.
  if (_goFxColl) {
    if (engine::Transform* coll = _collTs.get()) coll->SetPosition(centre);
  }
  if (engine::Transform* root = _tsRotationRoot.get()) {
    root->SetLocalRotation(engine::Quaternion::Euler(0.0f, 0.0f,
                                                     FxCommon::ZAngleToward(centre, target->GetCenterPosition())));
  }
  caster->SetAddMoveSpeed(_addMoveSpeed);
}

void FX_RollSlash::RemoveObject() {
  Entity* caster = _entity.get();
  FxCommon::SetEnhanceSkillPlaying(caster, false);
  // On an early cancel the timer is still pending and would call RemoveObject again.
  engine::tween::Kill(tweenId_);
  if (caster) caster->SetAddMoveSpeed(0.0f);
  FxCommon::ReturnAreaAttack(_goFxColl);
  _collTs = nullptr;
  // Ended: a repeat call must not clear a flag a later skill of the caster has set.
  _entity = nullptr;
  FxCommon::ReturnToPool(kPoolName, gameObject());
}

void FX_RollSlash::Build(engine::SceneObject& root) {
  engine::SceneObject* rotation = engine::SceneObject::Create("RotationRoot", &root);
  rotation->AddComponent<engine::render::TrailRenderer>()->time = 0.3f;
  auto* slash = root.AddComponent<FX_RollSlash>();
  slash->_tsRotationRoot = rotation->transform();
}
