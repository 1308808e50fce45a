/*
 * Flies a pooled dagger in two phases and reports its contacts as hits. Init resets the state of
 * the last flight, aims the dagger off to one side and schedules Turn and EndFx; Update then moves
 * it according to the step, steering in step 0 and going straight in step 1. Contacts arrive
 * separately through the attack circle's enter event. Hits do not end the flight, only the
 * scheduled end does.
 */
#include "battle/effects/FX_AssassinProjectile.h"

#include "battle/effects/FxCommon.h"
#include "battle/effects/FxTimeline.h"
#include "battle/units/AtkColl.h"
#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/random/Random.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tween.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

constexpr std::string_view kTurnSound = "kv_sfx_ingame_skill_dagger";
// The launch angle off the target, in whole degrees [90, 170), to the side of the direction.
constexpr int kLaunchAngleMin = 90;
constexpr int kLaunchAngleEnd = 170;
constexpr float kTurnMin = 0.25f;
constexpr float kTurnMax = 0.5f;

}  // namespace

void FX_AssassinProjectile::Awake() {
  _transform = transform();
  tweenId_ = FxCommon::TweenId(FxCommon::kTagAssassinProjectile, *this);
  if (!_trail) _trail = GetComponentInChildren<engine::render::TrailRenderer>(true);
  BindCircle();
}

void FX_AssassinProjectile::BindCircle() {
  if (!_atkColl) _atkColl = GetComponentInChildren<AtkColl>(true);
  AtkColl* circle = _atkColl.get();
  // Awake and Init both come here, so the bound circle is remembered; a second subscription would
  // report each contact twice. A missing circle is simply looked for again at the next Init.
  if (!circle || circle == boundCircle_.get()) return;
  circle->OnRangeEnter.Add([this](Entity* unit) { OnCallBackTriggerEnter(unit); });
  boundCircle_ = circle;
}

void FX_AssassinProjectile::Init(Entity* caster, Entity* target, int direction, float damagePer) {
  _damagePer = damagePer;
  // A reused dagger has to forget the units of its last life, or it would pass through them
  // without a hit.
  _hitList.Clear();
  // Drops the points of the previous flight, so no streak is drawn from there to the new start.
  if (engine::render::TrailRenderer* trail = _trail.get()) trail->Clear();
  _myEntity = caster;
  BindCircle();
  if (AtkColl* circle = _atkColl.get()) circle->Init(caster);
  _homingTime = 0.0f;
  _tsEndTarget = target;
  _step = 0;

  engine::Transform* node = _transform.get();
  if (node && target) {
    // A draw of 120 with direction -1 turns the dagger 120 degrees to the negative side of the
    // line to the target.
    const float off = static_cast<float>(direction * engine::Random::Default().Range(kLaunchAngleMin, kLaunchAngleEnd));
    FxCommon::SetFacing(*node, FxCommon::ZAngleToward(node->position(), target->GetCenterPosition()) + off);
  }

  // The turn and the end share the id, so a new Init leaves nothing of the previous flight behind.
  engine::tween::Kill(tweenId_);
  FxTimeline(*this, tweenId_)
      .At(engine::Random::Default().Range(kTurnMin, kTurnMax), [this] { Turn(); })
      .At(kLife, [this] { EndFx(); });
}

void FX_AssassinProjectile::Turn() {
  Entity* target = _tsEndTarget.get();
  engine::Transform* node = _transform.get();
  // With the target gone the step stays 0 and the dagger keeps still until its scheduled end.
  if (!target || !node) return;
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(kTurnSound, 1.0f);
  // The last correction of the heading: step 1 only advances, so a target that moves after this
  // can be missed.
  FxCommon::FaceToward(*node, target->GetCenterPosition());
  ++_step;
}

void FX_AssassinProjectile::Update() {
  if (_tsEndTarget) UpdateHomingMove(engine::Time::deltaTime());
}

void FX_AssassinProjectile::UpdateHomingMove(float dt) {
  Entity* target = _tsEndTarget.get();
  engine::Transform* node = _transform.get();
  if (!target || !node) return;
  if (_step == 0) {
    _homingTime += dt;
    if (_homingTime > 0.0f && _homingAngle > 0.0f) {
      // Steering comes before the advance, so this frame's movement already follows the new
      // heading.
      FxCommon::Steer(*node, target->GetCenterPosition(), _homingAngle, dt);
    }
    FxCommon::Advance(*node, _moveSpeed, dt);
  } else if (_step == 1) {
    FxCommon::Advance(*node, kStraightSpeed, dt);
  }
}

void FX_AssassinProjectile::OnCallBackTriggerEnter(Entity* unit) {
  if (!_hitList.Contact(unit, true)) return;
  Entity* caster = _myEntity.get();
  // The contact has been listed by now; without a caster it brings neither damage nor a hit
  // effect, and the dagger flies on.
  if (!caster) return;
  FxCommon::HitOne(*caster, *unit, FxHitStyles::AssassinProjectile, _damagePer);
  kelvaris::Util::StartFX(unit->GetCenterPosition(), kHitFxName, 1.0f, 1, nullptr);
}

void FX_AssassinProjectile::EndFx() { FxCommon::ReturnToPool(kPoolName, gameObject()); }

void FX_AssassinProjectile::Build(engine::SceneObject& root) {
  // The parts first: the dagger binds its circle when it is created.
  engine::SceneObject* circle = engine::SceneObject::Create("AtkColl", &root);
  circle->AddComponent<engine::CircleCollider2D>()->SetRadius(0.5f);
  circle->AddComponent<AtkColl>();
  root.AddComponent<engine::render::TrailRenderer>()->time = 0.2f;
  auto* dagger = root.AddComponent<FX_AssassinProjectile>();
  dagger->_moveSpeed = 6.0f;
  // At 270 degrees per second the curve can turn 67.5 degrees before the earliest turn at 0.25 s
  // and 135 before the latest at 0.5 s.
  dagger->_homingAngle = 270.0f;
}
