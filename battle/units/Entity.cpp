#include "battle/units/Entity.h"

#include "data/player/MNData.h"
#include "engine/core/Transform.h"

// ---- The unit's own steps
// pending: the unit base's bodies (skeleton load, creation, enable and disable steps, the per-frame step,
// intro, death and its animation end, attack events, hit flash)

void Entity::SetHeroSkeleton(int32_t idx) {
  // pending: the hero skeleton load
  (void)idx;
}

void Entity::Awake() {
  // pending: the creation hook (parts of the template, caster and crowd-control handler)
}

void Entity::Start() {
  // pending: binding the animation event and completion handlers
}

void Entity::OnEnable() {
  // pending: the enable step (full HP, registry, intro, driver)
}

void Entity::OnDisable() {
  // pending: the disable step (movement job, driver)
}

void Entity::UpdateEntity() {
  // pending: the per-frame step
}

void Entity::OnIntroMotion() {
  // pending: the intro fade
}

void Entity::EndAnimation(engine::TrackEntry& trackEntry) {
  // pending: the end of the death animation
  (void)trackEntry;
}

void Entity::Death() {
  // pending: death (sound, registry, parts hidden, the death animation)
}

void Entity::Attack() {
  // pending: the normal attack on "Attack_Start"
}

void Entity::SkillEnd() {}

void Entity::SkillStart() {}

void Entity::AttackEnd() {
  // pending: back to Idle on "AniEnd_Attack"
}

void Entity::BeHitEffect() {
  // pending: the hit flash
}

void Entity::SetSkeletonColorShader(engine::Color color, engine::SkeletonAnimation* skeleton) {
  // pending: the flash colour on the skeleton's renderer
  (void)color;
  (void)skeleton;
}

MNData* Entity::GetData() const { return MNData::ins.get(); }

engine::Vector3 Entity::GetPosition() const { return transform()->position(); }

// ---- Hiding

void Entity::SetHide(bool hide) {
  if (engine::Transform* t = transform()) t->SetLocalScale(hide ? engine::Vector3::zero() : engine::Vector3::one());
}

bool Entity::IsHide() const {
  const engine::Transform* t = transform();
  return t && t->localScale() == engine::Vector3::zero();
}
