/*
 * Flies a pooled ball at a target and ends it in a blast. Init aims it and either swings it back
 * or starts the flight at once; Update then moves it each frame. Contact, arrival and the life
 * timer all lead to EndFx, which deals the area hit, while RemoveObject takes the ball back
 * without one.
 */
#include "battle/effects/FX_FireBall.h"

#include "battle/effects/FxCommon.h"
#include "battle/effects/FxTemplate.h"
#include "battle/units/AtkColl.h"
#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

constexpr float kCircleRadius = 0.5f;

}  // namespace

void FX_FireBall::Build(engine::SceneObject& root) {
  root.AddComponent<FX_FireBall>();
  FxTemplate::AddAtkColl(root, kCircleRadius);
}

void FX_FireBall::Awake() { Bind(); }

// Called from both Awake and Init; the flag keeps the contact callback from being bound twice.
void FX_FireBall::Bind() {
  if (bound_) return;
  bound_ = true;
  _transform = transform();
  endId_ = FxCommon::TweenId(FxCommon::kTagFireBall, *this);
  _atkColl = FxTemplate::BindContact(*gameObject(), [this](Entity* unit) { OnCallBackTriggerEnter(unit); });
}

void FX_FireBall::ShowCircle(bool show) {
  if (AtkColl* circle = _atkColl.get()) circle->gameObject()->SetActive(show);
}

void FX_FireBall::FaceTarget() {
  Entity* target = _tsEndTarget.get();
  if (target && _transform) FxCommon::FaceToward(*_transform, target->GetCenterPosition());
}

void FX_FireBall::Init(Entity* entity, Entity* target, int32_t direction, float damagePer, bool isEnhanceSkill) {
  (void)direction;
  Bind();
  _damagePer = damagePer;
  _hitList.Clear();
  _myEntity = entity;
  if (AtkColl* circle = _atkColl.get()) circle->Init(entity);
  ShowCircle(false);
  _tsEndTarget = target;
  _step = 0;
  // EndFx does not kill the life timer itself, so a ball reused within 1.5 s must drop the old one
  // here or it would explode early.
  engine::tween::Kill(endId_);
  FaceTarget();
  _isEnhanceSkill = isEnhanceSkill;
  if (_isEnhanceSkill) {
    if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(kEnhancedSound, 1.0f);
    ShowCircle(true);
    FaceTarget();
    _step = 1;
  } else {
    engine::Transform& node = *_transform;
    engine::Random& random = engine::Random::Default();
    // Relies on FaceTarget above having set the up direction. A ball at the origin facing straight
    // up moves to y -5, and the jitter then puts x within -1.5 to 1.5 and y within -6.5 to -3.5.
    engine::Vector3 back = node.position() - node.up() * kSwingBackDistance;
    back.x += random.Range(-kSwingBackJitter, kSwingBackJitter);
    back.y += random.Range(-kSwingBackJitter, kSwingBackJitter);
    node.SetPosition(back);
    FxCommon::After(*this, kSwingBack, "", [this] {
      ShowCircle(true);
      FaceTarget();
      ++_step;
    });
  }
  FxCommon::After(*this, kLife, endId_, [this] { EndFx(); });
}

void FX_FireBall::Update() {
  if (_tsEndTarget) UpdateHomingMove();
}

void FX_FireBall::UpdateHomingMove() {
  Entity* target = _tsEndTarget.get();
  if (!target || !_transform) return;
  // While swinging back the ball only keeps turning toward the target; the delayed step raises
  // _step to 1 and lets it move.
  if (_step == 0) {
    FaceTarget();
    return;
  }
  if (FxCommon::Approach(*_transform, target->GetCenterPosition(), engine::Time::deltaTime())) EndFx();
}

void FX_FireBall::OnCallBackTriggerEnter(Entity* unit) {
  if (!_hitList.Contact(unit, true)) return;
  EndFx();
}

void FX_FireBall::EndFx() {
  engine::SceneObject* self = gameObject();
  // An inactive ball does nothing here, so a second trigger after its return causes no second
  // blast.
  if (!self->activeInHierarchy()) return;
  const engine::Vector3 at = transform()->position();
  // Without the caster there is no area hit, but the hit effect and the return still follow.
  if (Entity* caster = _myEntity.get()) {
    HitInfo hit = FxCommon::MakeHit(*caster, FxHitStyles::FireBall, _damagePer);
    if (_isEnhanceSkill) FxCommon::ApplySetBonus(hit, *caster, eSkillType::FireOrb);
    kelvaris::Util::OnColliderAttack(caster, kBlastRadius, at, hit, false, nullptr);
  }
  kelvaris::Util::StartFX(at, kHitFxName, 1.0f, 1, nullptr);
  FxCommon::ReturnToPool(kPoolName, self);
}

void FX_FireBall::RemoveObject() {
  engine::tween::Kill(endId_);
  FxCommon::ReturnToPool(kPoolName, gameObject());
}
