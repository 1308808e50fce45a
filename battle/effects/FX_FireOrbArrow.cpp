/*
 * Moves a pooled arrow forward every frame and ends its flight on whichever comes first, a contact
 * or a tween timer. Init prepares each use: it empties the hit list, hands the trigger circle its
 * new owner and restarts the timer. Both endings return the object to the same pool, so the
 * contact path also cancels the timer.
 */
#include "battle/effects/FX_FireOrbArrow.h"

#include "battle/effects/FX_FireBall.h"
#include "battle/effects/FxCommon.h"
#include "battle/effects/FxTemplate.h"
#include "battle/units/AtkColl.h"
#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

constexpr float kCircleRadius = 0.5f;
constexpr float kShake = 0.1f;

void Play(std::string_view name) {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(name, 1.0f);
}

}  // namespace

void FX_FireOrbArrow::Build(engine::SceneObject& root) {
  root.AddComponent<FX_FireOrbArrow>();
  FxTemplate::AddAtkColl(root, kCircleRadius);
}

void FX_FireOrbArrow::Awake() { Bind(); }

void FX_FireOrbArrow::Bind() {
  // Awake and Init both come here, so the flag keeps the contact callback from being bound twice.
  if (bound_) return;
  bound_ = true;
  _transform = transform();
  endId_ = FxCommon::TweenId(FxCommon::kTagFireOrbArrow, *this);
  _atkColl = FxTemplate::BindContact(*gameObject(), [this](Entity* unit) { OnCallBackTriggerEnter(unit); });
}

void FX_FireOrbArrow::Init(Entity* entity, float damagePer) {
  Bind();
  _damagePer = damagePer;
  _hitList.Clear();
  _myEntity = entity;
  if (AtkColl* circle = _atkColl.get()) circle->Init(entity);
  // A timer still pending under this id would cut the new flight short.
  engine::tween::Kill(endId_);
  Play(kShotSound);
  FxCommon::After(*this, kLife, endId_, [this] { EndFx(); });
}

void FX_FireOrbArrow::UpdateHomingMove() {
  if (_transform) FxCommon::Advance(*_transform, _moveSpeed, engine::Time::deltaTime());
}

void FX_FireOrbArrow::OnCallBackTriggerEnter(Entity* unit) {
  if (!_hitList.PushHitEntity(unit)) return;
  const engine::Vector3 at = transform()->position();
  // With the caster gone there is no damage, but the effect, the shake and the return still
  // happen.
  if (Entity* caster = _myEntity.get()) {
    const HitInfo hit = FxCommon::MakeHit(*caster, FxHitStyles::FireOrbArrow, _damagePer);
    kelvaris::Util::OnColliderAttack(caster, kBlastRadius, at, hit, false, nullptr);
  }
  kelvaris::Util::StartFX(at, FX_FireBall::kHitFxName, 1.0f, 1, nullptr);
  kelvaris::Util::StartNewEarthQuake(kShake, 0.0f, kShake);
  FxCommon::ReturnToPool(kPoolName, gameObject());
  // Left running, the timer could fire after this object was popped again and, finding it active,
  // end that later flight.
  engine::tween::Kill(endId_);
  Play(kBlastSound);
}

void FX_FireOrbArrow::EndFx() {
  if (gameObject()->activeInHierarchy()) FxCommon::ReturnToPool(kPoolName, gameObject());
}
