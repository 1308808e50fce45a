#include "battle/units/CCEntity.h"

#include "battle/units/Entity.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/MNObjectPool.h"

void CCEntity::Init(Entity* entity) {
  _entity = entity;
  ClearCC();
}

void CCEntity::ReturnStar() {
  engine::SceneObject* star = _goFxStun.get();
  _goFxStun.reset();
  if (!star) return;
  if (MNObjectPool* pool = MNObjectPool::instance.get()) {
    pool->PushToPool(kStunFx, star);
  } else {
    star->SetActive(false);
  }
}

void CCEntity::ClearCC() {
  ReturnStar();
  if (stun_) StopRoutine(stun_);
  stun_ = {};
  _stunData = CCData{};
  // A unit switched off while stunned would otherwise keep the Stun state with no stun to end it, and
  // never act again.
  if (Entity* entity = _entity.get(); entity && entity->IsStun()) entity->SetAnimation(eState::Idle, true, true);
}

void CCEntity::InputCC(const CCData& data) {
  if (data._ccType != eCCType::Stun) return;
  const Entity* entity = _entity.get();
  const bool fixed = entity && (entity->GetUnitType() == eUnitType::Boss || entity->GetUnitType() == eUnitType::Hero);
  const bool running = _stunData._ccType != eCCType::None;
  _stunData.InitData(data);
  if (fixed) _stunData._time = kHeroBossStun;
  // A running stun goes on with the new time.
  if (!running) stun_ = StartRoutine(ActStun());
}

engine::Routine CCEntity::ActStun() {
  engine::Ref<Entity> unit = _entity;
  if (!unit || unit->IsDeath()) {
    co_await engine::NextFrame{};
    // A unit brought back without a new enable (a revive) can be stunned again.
    _stunData._ccType = eCCType::None;
    co_return;
  }
  unit->SetAnimation(eState::Stun, true);
  if (!_goFxStun) {
    MNObjectPool* pool = MNObjectPool::instance.get();
    engine::SceneObject* star = pool ? pool->PopFromPool(kStunFx, unit->gameObject()) : nullptr;
    if (star) {
      star->transform()->SetLocalScale(engine::Vector3::one());
      star->transform()->SetLocalPosition(unit->GetHpBarLocalPosition());
      star->SetActive(true);
      _goFxStun = MNPoolHandle(star);
    }
  }
  while (_stunData._time > 0.0f && unit && !unit->IsDeath()) {
    _stunData._time -= kStep;
    co_await engine::WaitForSeconds{kStep};
  }
  ReturnStar();
  _stunData._ccType = eCCType::None;
  Entity* entity = unit.get();
  if (entity && !entity->IsDeath() && entity->GetState() != eState::Death)
    entity->SetAnimation(eState::Move, true, true);
}
