/*
 * Moves an orb and shoots from it in one of two modes chosen at Init. The normal orb flies
 * straight on a random heading and sends arrows in random directions; the enhanced one keeps
 * steering towards its caster and sends fire balls at random enemies. Update moves before it
 * shoots, so a shot leaves from the new position, and both modes share one cooldown counter. The
 * enhanced form also holds a flag on its caster, cleared when the orb is hidden or removed.
 */
#include "battle/effects/FX_FireOrb.h"

#include <string>

#include "battle/effects/FX_FireBall.h"
#include "battle/effects/FX_FireOrbArrow.h"
#include "battle/effects/FxCommon.h"
#include "battle/effects/FxTemplate.h"
#include "battle/units/Entity.h"
#include "battle/units/MNEntity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "framework/Util.h"

void FX_FireOrb::Build(engine::SceneObject& root, std::string_view poolName) {
  root.AddComponent<FX_FireOrb>();
  root.AddComponent<engine::render::TrailRenderer>();
  FxTemplate::AddPushObject(root, poolName, poolName == kEnhancedPoolName ? kEnhancedLife : kLife);
}

void FX_FireOrb::Awake() {
  _transform = transform();
  _trail = GetComponent<engine::render::TrailRenderer>();
}

void FX_FireOrb::Init(Entity* entity, Entity* target, float damagePer, bool isEnhanceSkill) {
  (void)target;
  // Otherwise the trail would stretch from where this copy was last used to its new place.
  if (engine::render::TrailRenderer* trail = _trail.get()) trail->Clear();
  _isEnhanceSkill = isEnhanceSkill;
  _damagePer = damagePer;
  _myEntity = entity;
  if (!_transform) _transform = transform();
  if (_isEnhanceSkill) FxCommon::SetEnhanceSkillPlaying(entity, true);
  engine::Random& random = engine::Random::Default();
  FxCommon::SetFacing(*_transform, static_cast<float>(random.Range(0, 360)));
  // These two feed UpdateHomingMove and are drawn anew for each use, so orbs around the same
  // caster take different paths.
  _moveSpeed2 = random.Range(3.5f, 5.0f);
  _angle = random.Range(100.0f, 300.0f);
}

void FX_FireOrb::Update() {
  if (!_transform) return;
  if (_isEnhanceSkill) {
    UpdateHomingMove();
    UpdateRandomArrow2();
  } else {
    FxCommon::Advance(*_transform, _moveSpeed, engine::Time::deltaTime());
    UpdateRandomArrow();
  }
}

void FX_FireOrb::UpdateRandomArrow() {
  _randArrowCool += engine::Time::deltaTime();
  if (_randArrowCool < _randArrowCoolMax) return;
  // The overshoot is dropped, not carried over: with frames of 0.02 s, a limit of 0.05 s would
  // give a shot every 0.06 s.
  _randArrowCool = 0.0f;
  engine::SceneObject* obj =
      kelvaris::Util::StartFX(_transform->position(), engine::Vector3::zero(), kArrowPoolName, 1, nullptr);
  // The cooldown is already spent, so a failed start skips this arrow and the next try waits a
  // full interval.
  if (!obj) return;
  engine::Transform* node = obj->transform();
  // A tween left from the copy's previous use must not fight this one.
  engine::tween::Kill(node);
  engine::tween::Scale(node, 1.0f, kArrowGrowTime);
  FxCommon::SetFacing(*node, static_cast<float>(engine::Random::Default().Range(0, 359)));
  if (FX_FireOrbArrow* arrow = obj->GetComponent<FX_FireOrbArrow>()) arrow->Init(_myEntity.get(), _damagePer);
}

void FX_FireOrb::UpdateRandomArrow2() {
  _randArrowCool += engine::Time::deltaTime();
  if (_randArrowCool < _randArrowCoolMax) return;
  Entity* caster = _myEntity.get();
  MNEntity* registry = MNEntity::ins.get();
  Entity* enemy = caster && registry ? registry->GetRandomEnemy(caster, caster) : nullptr;
  // The counter stays full without an enemy, so the ball goes off in the first frame that finds
  // one.
  if (!enemy) return;
  _randArrowCool = 0.0f;
  engine::SceneObject* obj = kelvaris::Util::StartFX(_transform->position(), FX_FireBall::kPoolName, 1.0f, 1, nullptr);
  if (!obj) return;
  // Not entered in the caster's spawned skills: it ends by itself within 1.5 s.
  if (FX_FireBall* ball = obj->GetComponent<FX_FireBall>()) {
    // The last argument makes the ball fly at once, without its swing-back.
    ball->Init(caster, enemy, 0, _damagePer * kEnhancedBallFactor, true);
  }
}

void FX_FireOrb::UpdateHomingMove() {
  Entity* caster = _myEntity.get();
  // With its caster gone the orb stands still, and UpdateRandomArrow2 sends no more balls.
  if (!caster) return;
  FxCommon::SteerAndAdvance(*_transform, caster->GetPosition(), _angle, _moveSpeed2, engine::Time::deltaTime());
}

// Hiding the orb by other means than RemoveObject has to clear the flag too, or the caster would
// stay marked as playing an enhanced skill.
void FX_FireOrb::OnDisable() {
  if (Entity* caster = _myEntity.get()) FxCommon::SetEnhanceSkillPlaying(caster, false);
}

void FX_FireOrb::RemoveObject() {
  FxCommon::SetEnhanceSkillPlaying(_myEntity.get(), false);
  FxCommon::ReturnByPushObject(gameObject());
}
