/*
 * Runs a moving damage area as a unit whose own step is replaced by an attack timer and a chase.
 * Init starts two delayed calls: the first clears _isUpdate, which stops both hits and movement,
 * and the second returns the object to its pool. The caster is held apart from the chased target,
 * since it supplies the damage and decides who counts as an enemy.
 */
#include "battle/effects/FX_FireTornado.h"

#include "battle/effects/FxCommon.h"
#include "battle/effects/FxTemplate.h"
#include "battle/units/AtkColl.h"
#include "battle/units/MNEntity.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

constexpr float kShake = 0.1f;

}  // namespace

void FX_FireTornado::Build(engine::SceneObject& root) {
  // Templates are built outside the scene: the unit's creation step runs at the first pop and finds its circle.
  FxTemplate::AddAtkColl(root, kCircleRadius);
  engine::SceneObject* look = engine::SceneObject::Create("Skeleton", &root);
  auto* skeleton = look->AddComponent<engine::SkeletonAnimation>();
  look->AddComponent<engine::render::MeshRenderer>();
  if (skeleton->SetSkeletonData(std::string(kPoolName))) skeleton->Initialize(true);
  auto* tornado = root.AddComponent<FX_FireTornado>();
  tornado->_unitType = eUnitType::Skill;
  tornado->_stats._moveSpeed = kMoveSpeed;
}

void FX_FireTornado::Init(Entity* entity, float damagePer, float duration) {
  if (AtkColl* circle = _atkColl.get()) circle->Init(entity);
  _damagePer = damagePer;
  _entity = entity;
  _isUpdate = true;
  // The target of an earlier use is dropped, so the first step picks one for the new caster.
  _target = nullptr;
  FxCommon::After(
      *this, duration, "", [this] { _isUpdate = false; }, false);
  // _isThunder is read once, here, so it must be set before Init. A duration of 2.5 s ends at 3.6
  // s, or at 2.5 s with the flag.
  FxCommon::After(
      *this, _isThunder ? duration : duration + kLinger, "", [this] { EndFx(); }, false);
}

void FX_FireTornado::UpdateEntity() {
  UpdateAttackCool();
  UpdateTarget();
}

void FX_FireTornado::UpdateAttackCool() {
  _attackCool += engine::Time::deltaTime();
  if (_attackCool < _attackCoolMax) return;
  // Time beyond the interval is dropped, not carried over, so long frames stretch the attack
  // rhythm.
  _attackCool = 0.0f;
  FxAttack();
}

void FX_FireTornado::FxAttack() {
  AtkColl* circle = _atkColl.get();
  if (!_isUpdate || !circle) return;
  // A copy: a hit that kills takes its unit out of the circle's list.
  inside_.assign(circle->GetEntityList().begin(), circle->GetEntityList().end());
  Entity* caster = _entity.get();
  bool any = false;
  for (const engine::Ref<Entity>& ref : inside_) {
    Entity* unit = ref.get();
    // A copied reference can turn empty when an earlier hit in this loop removes its unit.
    if (!unit) continue;
    any = true;
    if (caster) FxCommon::HitOne(*caster, *unit, FxHitStyles::FireTornado, _damagePer);
  }
  inside_.clear();
  // An attack that finds nobody makes no sound and no shake, yet its interval is spent.
  if (!any) return;
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(kAttackSound, 1.0f);
  kelvaris::Util::StartNewEarthQuake(kShake, 0.0f, kShake);
}

void FX_FireTornado::UpdateTarget() {
  if (!_isUpdate) return;
  if (Entity* target = _target.get(); target && target->GetHp() <= 0) _target = nullptr;
  if (!_target) {
    Entity* caster = _entity.get();
    MNEntity* registry = MNEntity::ins.get();
    if (!caster || !registry) return;
    _target = registry->GetRandomEnemy(caster, caster);
    // With no enemy it stays in place and asks again in the next step.
    if (!_target) return;
  }
  if (engine::Transform* node = _transform.get()) {
    FxCommon::AimAndStep(*node, _target->GetCenterPosition(), GetMoveSpeed(), engine::Time::deltaTime());
  }
}

void FX_FireTornado::EndFx() { FxCommon::ReturnToPool(kPoolName, gameObject()); }
