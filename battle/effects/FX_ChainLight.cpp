/*
 * Runs one link of a chain: Init hits the target, picks the next unit and schedules both the jump
 * and the link's own return to the pool. The jump takes another link from the pool and calls its
 * Init with the same hit list and skill row, so the chain grows link by link until no unit
 * qualifies, the chosen one is dead, the caster is gone or the pool gives nothing.
 */
#include "battle/effects/FX_ChainLight.h"

#include <cmath>
#include <utility>

#include "battle/effects/FxCommon.h"
#include "battle/units/Entity.h"
#include "battle/units/MNEntity.h"
#include "data/player/MNData.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

constexpr std::string_view kHitSound = "kv_sfx_ingame_skill_lightning_1_2";
constexpr std::string_view kJumpSound = "kv_sfx_ingame_skill_lightning_1";

void PlaySound(std::string_view name) {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(name, 1.0f);
}

// Ignores z, so depth never affects the range.
float Distance2D(engine::Vector3 a, engine::Vector3 b) {
  const float dx = b.x - a.x;
  const float dy = b.y - a.y;
  return std::sqrt(dx * dx + dy * dy);
}

}  // namespace

void FX_ChainLight::Build(engine::SceneObject& root) {
  engine::SceneObject* chain = engine::SceneObject::Create("FxChain", &root);
  chain->SetActive(false);
  root.AddComponent<FX_ChainLight>()->_tsFxChain = chain->transform();
}

void FX_ChainLight::Init(Entity* entity, Entity* target, std::shared_ptr<FxHitList> hitList,
                         std::shared_ptr<const SpecSkillMetaData> row) {
  _hitList = hitList ? std::move(hitList) : std::make_shared<FxHitList>();
  _specSkillData = std::move(row);
  _myEntity = entity;
  _targetEntity = target;
  // The target must be listed before ChainAttack searches, or the link could choose its own target
  // as the next unit.
  _hitList->PushHitEntity(target);

  TargetAttack();
  ChainAttack();
  // The link goes back even if something switched its object off meanwhile.
  FxCommon::After(
      *this, kLife, "", [this] { FxCommon::ReturnToPool(kPoolName, gameObject()); }, false);
}

void FX_ChainLight::TargetAttack() {
  Entity* caster = _myEntity.get();
  Entity* target = _targetEntity.get();
  // Without a caster, target or skill row there is neither sound nor hit, yet Init still goes on
  // to ChainAttack.
  if (!caster || !target || !_specSkillData) return;
  HitInfo hit = FxCommon::MakeHit(*caster, FxHitStyles::ChainLight, _specSkillData->GetDamagePercent(caster->GetData()));
  PlaySound(kHitSound);
  target->BeHit(hit);
}

void FX_ChainLight::ChainAttack() {
  // The choice is made now but kept as a Ref, because the unit may be gone by the time Jump runs;
  // Jump checks it again.
  engine::Ref<Entity> next(GetNearTarget());
  ShowChain(false);
  FxCommon::After(*this, kJumpDelay, "", [this, next] { Jump(next); });
}

Entity* FX_ChainLight::GetNearTarget() {
  MNEntity* registry = MNEntity::ins.get();
  Entity* caster = _myEntity.get();
  if (!registry || !caster) return nullptr;
  registry->GetEnemyList(caster, nullptr, candidates_);
  const engine::Vector3 from = transform()->position();
  for (const engine::Ref<Entity>& ref : candidates_) {
    Entity* unit = ref.get();
    if (!unit || unit->GetHp() < 1 || _hitList->Contains(unit)) continue;
    const eTeamType team = unit->GetTeamType();
    if (team != eTeamType::Enemy && team != eTeamType::AI) continue;
    // Kept in a field because the search stops at the unit it returns, which leaves that unit's
    // distance here for Jump to use as the graphic's scale.
    _tempDistance = Distance2D(from, unit->GetCenterPosition());
    // The limit is inclusive: with the range of 5, a unit at exactly 5 qualifies.
    if (_tempDistance <= _attackRange) return unit;
  }
  return nullptr;
}

void FX_ChainLight::Jump(const engine::Ref<Entity>& next) {
  Entity* unit = next.get();
  Entity* caster = _myEntity.get();
  // The chosen unit died meanwhile (or nobody qualified): the chain ends here. Without the caster no link
  // could build its hit.
  if (!unit || unit->GetHp() < 1 || !caster) return;
  PlaySound(kJumpSound);
  const engine::Vector3 at = unit->GetCenterPosition();
  ShowChain(true);
  if (engine::Transform* chain = _tsFxChain.get()) {
    FxCommon::FaceToward(*chain, at);
    // A unit chosen at distance 4 gives a scale of 4 on every axis.
    chain->SetLocalScale({_tempDistance, _tempDistance, _tempDistance});
  }
  engine::SceneObject* obj = kelvaris::Util::StartFX(at, engine::Vector3::one(), kPoolName, 1, nullptr);
  FX_ChainLight* link = obj ? obj->GetComponent<FX_ChainLight>() : nullptr;
  if (!link) {
    Debug::LogWarning("FX_ChainLight: the object pool gives no chain link; the chain ends");
    return;
  }
  // Passing on the same list is what keeps later links from returning to units already hit.
  link->Init(caster, unit, _hitList, _specSkillData);
}

void FX_ChainLight::ShowChain(bool show) {
  if (engine::Transform* chain = _tsFxChain.get()) chain->gameObject()->SetActive(show);
}
