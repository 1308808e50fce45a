// The skill caster: binding, mana, the cast gate, the dispatch, the landing point and the clean-up.
#include "battle/skills/SkillEntity.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "battle/effects/FxSkill.h"
#include "battle/units/Entity.h"
#include "battle/units/HeroEntity.h"
#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/player/SSPetData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/num/Num.h"
#include "engine/tween/Tween.h"
#include "framework/MNObjectPool.h"

namespace {

// Decides whether a battle unit may cast a skill and routes a requested type to its cast routine
// together with the type's table row. OnSkill looks the row up and hands over; a non-forced
// routine calls back into CheckSkill, which runs GateTarget, the type's own condition and the mana
// test, and then takes the cost. Maximum mana and regeneration are worked out on each call from
// the base stats and the equipment in the model cached by GetData. What the casts leave behind is
// held in spawnedSkillObjects and _copyList until the clean-up takes it away. Init has to run
// first, because the rest reads the unit it binds.
constexpr int32_t kRelicNoSkill = 17;
constexpr int32_t kRelicManaSpeed = 14;
constexpr int32_t kPetMaxMana = 3;
constexpr int32_t kPetManaSpeed = 2;
constexpr int32_t kMaxManaPassiveBonus = 20;
// Equals the radius of the area this skill strikes with (kKnifeBladesRadius in
// SkillEntity_Assassin.cpp). Change the two together, or casts start against targets the area does
// not cover.
constexpr float kKnifeBladesReach = 4.0f;
constexpr float kBlowReach = 3.5f;
constexpr float kFireDashReach = 7.5f;
constexpr float kBackPosMargin = 0.05f;
constexpr std::string_view kThunderRunEnhance = "OnThunderRunEnhance";

// Ignores z, so draw depth does not count towards a reach: offsets of 3 and 4 give 5 whatever the
// z values are.
float Distance2D(engine::Vector3 a, engine::Vector3 b) {
  const float dx = a.x - b.x;
  const float dy = a.y - b.y;
  return std::sqrt(dx * dx + dy * dy);
}

// Tests the enum's number, so it depends on values 0 to 15 staying the regular skills. A new
// castable type has to pass here and also needs a case in both CheckSkill and OnSkill.
bool IsCastable(eSkillType type) {
  const auto t = static_cast<int32_t>(type);
  return (t >= 0 && t <= 15) || type == eSkillType::Cherryblossomblow;
}

bool IsPassive(eSkillType type) {
  return type == eSkillType::PassiveDoubleCasting || type == eSkillType::PassiveAdditionalDamageToBoss ||
         type == eSkillType::PassiveMaxMana;
}

float PetValue(const MNData* data, int32_t id) { return Entity::EqPetValue(data, id); }

// Null stands both for a missing manager and for a type without a row; callers treat the two
// alike.
SkillEntity::SkillRow RowOf(eSkillType type) {
  SpecDataManager* spec = SpecDataManager::Instance().get();
  return spec ? spec->GetSpecSkillData(type) : nullptr;
}

}  // namespace

// ---- Binding and data

void SkillEntity::Init(Entity* entity) {
  _entity = entity;
  // A unit enabled again may stand for another player's data (a reused arena opponent).
  binded.reset();
  // Has to follow the bind and the reset: GetMaxMana reads the unit's type and, through GetData,
  // its model. With the old cache the mana would be filled to the previous player's maximum.
  _skillStats._mana = static_cast<float>(GetMaxMana());
}

// Asks the unit again as long as the cached reference yields nothing, so a model that appears
// after Init is still picked up.
MNData* SkillEntity::GetData() {
  if (MNData* data = binded.get()) return data;
  Entity* unit = _entity.get();
  if (!unit) return nullptr;
  binded = unit->GetData();
  return binded.get();
}

// ---- Mana

int32_t SkillEntity::GetMaxMana() {
  const int32_t base = engine::num::ToInt32(_skillStats._maxMana);
  const Entity* unit = _entity.get();
  // Passive, pet and item bonuses count for heroes; other unit types keep the plain base.
  if (!unit || unit->GetUnitType() != eUnitType::Hero) return base;
  const MNData* data = GetData();
  int32_t passive = 0;
  int32_t pet = 0;
  int32_t items = 0;
  if (data) {
    if (data->IsSkillEquipped(static_cast<int32_t>(eSkillType::PassiveMaxMana))) passive = kMaxManaPassiveBonus;
    if (data->GetEqPetData(kPetMaxMana)) pet = engine::num::ToInt32(PetValue(data, kPetMaxMana));
    if (data->_eqItemData) items = data->_eqItemData->maxMana;
  }
  using engine::num::WrapAdd;
  // WrapAdd stands in for signed +, whose overflow would be undefined. A base of 100 with the
  // passive (20), a pet worth 10 and items worth 5 gives 135.
  return WrapAdd(WrapAdd(WrapAdd(passive, pet), base), items);
}

float SkillEntity::GetManaSpeed() {
  const Entity* unit = _entity.get();
  if (!unit || unit->GetUnitType() != eUnitType::Hero) return _skillStats._manaSpeed;
  const MNData* data = GetData();
  float speed = _skillStats._manaSpeed;
  if (data && data->_eqItemData) speed += data->_eqItemData->manaSpeed;
  if (data && data->GetEqRelicsData(kRelicManaSpeed)) speed += 1.0f;
  // The pet's value is in hundredths. A base speed of 2 with items at 0.5, the relic and a pet
  // value of 20 gives 2 + 0.5 + 1 + 0.2 = 3.7 mana per second.
  return speed + PetValue(data, kPetManaSpeed) * 0.01f;
}

float SkillEntity::GetManaPercent() {
  const int32_t max = GetMaxMana();
  // Not clamped: below 0 after AddMana took more than was left, and above 1 when the maximum has
  // dropped and no AddMana has capped the mana since.
  return max > 0 ? _skillStats._mana / static_cast<float>(max) : 0.0f;
}

float SkillEntity::GetSkillCoolPercent() const { return _skillStats._coolTime / _skillStats._coolTimeMax; }

void SkillEntity::AddMana(float amount) {
  _skillStats._mana += amount;
  // The maximum is read after the addition and on each call, so unequipping an item cuts surplus
  // mana at the next regeneration step. With 95 mana, an amount of 10 and a maximum of 100, the
  // result is 100.
  const auto max = static_cast<float>(GetMaxMana());
  if (_skillStats._mana >= max) _skillStats._mana = max;
}

void SkillEntity::UpdateMana() { AddMana(engine::Time::deltaTime() * GetManaSpeed()); }

// ---- The gate

bool SkillEntity::CheckSkill(eSkillType type, const SpecSkillMetaData* row) {
  (void)row;  // the type's own row decides
  const Entity* unit = _entity.get();
  // Comes before the passives' early pass, so a clone or a unit in an enhanced skill is refused
  // those too. This flag sits on the unit; _isSkillPlaying, tested in GateTarget, is the caster's
  // own.
  if (!unit || unit->_isCopy || unit->_isEnhanceSkillPlaying) return false;
  if (IsPassive(type)) return true;
  if (!IsCastable(type)) return false;
  const SkillRow own = RowOf(type);
  // Refuses without a log line, as the gate may be asked many times a frame. OnSkill logs the same
  // case when a cast is really requested.
  if (!own) return false;
  const SpecSkillMetaData& r = *own;
  switch (type) {
    case eSkillType::AssassinBackStun: return CheckAssassinBackStun(r);
    case eSkillType::AssassinKnifeBlades: return CheckAssassinKnifeBlades(r);
    case eSkillType::AssassinSpear: return CheckAssassinSpear(r);
    case eSkillType::AssassinProjectile: return CheckAssassinProjectile(r);
    case eSkillType::AssassinCopy: return CheckAssassinCopy(r);
    case eSkillType::AssassinBlow: return CheckAssassinBlow(r);
    case eSkillType::FireBall: return CheckFireBall(r);
    case eSkillType::FireMeteor: return CheckFireMeteor(r);
    case eSkillType::FireOrb: return CheckFireOrb(r);
    case eSkillType::FireDash: return CheckFireDash(r);
    case eSkillType::FireTornado: return CheckFireTornado(r);
    case eSkillType::FireBoom: return CheckFireBoom(r);
    case eSkillType::ThunderBackAttack: return CheckThunderBackAttack(r);
    case eSkillType::ThunderStroke: return CheckThunderStroke(r);
    case eSkillType::ThunderChainBall: return CheckThunderChainBall(r);
    case eSkillType::ThunderRun: return CheckThunderRun(r);
    case eSkillType::Cherryblossomblow: return CheckCherryblossomblow(r);
    default: return false;
  }
}

// A non-null result also proves that the unit is bound, which is why the checks below dereference
// _entity without testing it again.
const Entity* SkillEntity::GateTarget() {
  const Entity* unit = _entity.get();
  if (!unit || _isSkillPlaying) return nullptr;
  const MNData* data = GetData();
  if (data && data->GetEqRelicsData(kRelicNoSkill)) return nullptr;
  return unit->_target.get();
}

// The gate and Pay both get their price here, so a cast is charged by the same rule it was checked
// with.
int32_t SkillEntity::CostOf(const SpecSkillMetaData& row) { return row.GetNeedManaa(GetData()); }

// Tests nothing and has no floor; the caller must have passed the gate, or the mana can go below
// 0.
void SkillEntity::Pay(const SpecSkillMetaData& row) { _skillStats._mana -= static_cast<float>(CostOf(row)); }

bool SkillEntity::CheckAssassinBackStun(const SpecSkillMetaData& row) {
  const Entity* target = GateTarget();
  return target && target->GetUnitType() != eUnitType::EndPos && HasMana(CostOf(row));
}

bool SkillEntity::CheckAssassinKnifeBlades(const SpecSkillMetaData& row) {
  const Entity* target = GateTarget();
  return target && Distance2D(target->GetPosition(), _entity->GetPosition()) <= kKnifeBladesReach &&
         HasMana(CostOf(row));
}

bool SkillEntity::CheckAssassinSpear(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckAssassinProjectile(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckAssassinCopy(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckAssassinBlow(const SpecSkillMetaData& row) {
  const Entity* target = GateTarget();
  if (!target) return false;
  // The gate has no force flag, so it asks the row directly instead of going through
  // IsEnhancedCast. The reach is measured between centres here, while the knife blades and the
  // fire dash compare positions.
  if (!row.IsEnhanceSkill(GetData()) &&
      Distance2D(_entity->GetCenterPosition(), target->GetCenterPosition()) > kBlowReach) {
    return false;
  }
  return HasMana(CostOf(row));
}

bool SkillEntity::CheckFireBall(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckFireMeteor(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckFireOrb(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckFireDash(const SpecSkillMetaData& row) {
  const Entity* target = GateTarget();
  return target && target->GetUnitType() != eUnitType::EndPos &&
         Distance2D(target->GetPosition(), _entity->GetPosition()) <= kFireDashReach && HasMana(CostOf(row));
}

bool SkillEntity::CheckFireTornado(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckFireBoom(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckThunderBackAttack(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckThunderStroke(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckThunderChainBall(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckThunderRun(const SpecSkillMetaData& row) { return GateTarget() && HasMana(CostOf(row)); }

bool SkillEntity::CheckCherryblossomblow(const SpecSkillMetaData& row) {
  (void)row;
  // Uses the fixed cost instead of CostOf, so this check does not depend on the row's own price.
  return GateTarget() && HasMana(SpecSkillMetaData::kBlossomManaCost);
}

// ---- Dispatch

bool SkillEntity::IsEnhancedCast(const SpecSkillMetaData& row, bool force) {
  return !force && row.IsEnhanceSkill(GetData());
}

void SkillEntity::OnSkill(eSkillType type, bool force) {
  ++(force ? forcedRequests : unforcedRequests);
  // Returning before the lookup keeps passives from logging a missing row. They have already been
  // counted above.
  if (!IsCastable(type)) return;
  const SkillRow row = RowOf(type);
  if (!row) {
    Debug::LogWarning("skill " + std::to_string(static_cast<int32_t>(type)) +
                      ": the skill table has no row for it; nothing is cast");
    return;
  }
  switch (type) {
    case eSkillType::AssassinBackStun: OnAssassinBackStun(row, force); break;
    // A cast from here is a first use, so it can set off the relic's repeat; the repeat calls the
    // routine itself and passes true.
    case eSkillType::AssassinKnifeBlades: OnAssassinKnifeBlades(row, force, false); break;
    case eSkillType::AssassinSpear: OnAssassinSpear(row, force); break;
    case eSkillType::AssassinProjectile: OnAssassinProjectile(row, force); break;
    case eSkillType::AssassinCopy: OnAssassinCopy(row, force); break;
    case eSkillType::AssassinBlow: OnAssassinBlow(row, force); break;
    case eSkillType::FireBall: OnFireBall(row, force); break;
    case eSkillType::FireMeteor: OnFireMeteor(row, force); break;
    case eSkillType::FireOrb: OnFireOrb(row, force); break;
    case eSkillType::FireDash: OnFireDash(row, force); break;
    case eSkillType::FireTornado: OnFireTornadoe(row, force); break;
    case eSkillType::FireBoom: OnFireBoom(row, force); break;
    case eSkillType::ThunderBackAttack: OnThunderBackAttack(row, force); break;
    case eSkillType::ThunderStroke: OnThunderStroke(row, force); break;
    case eSkillType::ThunderChainBall: OnThunderChainBall(row, force); break;
    case eSkillType::ThunderRun: OnThunderRun(row, force); break;
    case eSkillType::Cherryblossomblow: OnCherryBlossomBlow(row, force); break;
    default: break;
  }
}

Entity* SkillEntity::UnitOrLog(const char* routine) {
  Entity* unit = _entity.get();
  if (!unit) Debug::LogWarning(std::string(routine) + ": the caster has no unit; nothing is cast");
  return unit;
}

SkillEntity::SkillRow SkillEntity::FollowUpRow(eSkillType type) {
  SkillRow row = RowOf(type);
  if (!row) {
    Debug::LogWarning("follow-up skill " + std::to_string(static_cast<int32_t>(type)) +
                      ": the skill table has no row for it; it is not cast");
  }
  return row;
}

// ---- Landing point

engine::Vector3 SkillEntity::GetTargetBackPos(const Entity& target) const {
  const Entity* unit = _entity.get();
  const engine::Vector3 at = target.GetPosition();
  if (!unit) return at;
  const float d = unit->GetAtkCollSize() - kBackPosMargin;
  const engine::Vector3 from = unit->GetPosition();
  // Each axis is decided on its own. With the unit at (0, 0), the target at (3, 2) and an attack
  // radius of 1.05, d is 1 and the landing point is (4, 3), on the far side of the target.
  return {from.x > at.x ? at.x - d : at.x + d, from.y > at.y ? at.y - d : at.y + d, at.z};
}

// ---- Field bookkeeping

void SkillEntity::AddSpawnedSkill(engine::SceneObject* obj) {
  if (!obj) return;
  const MNPoolHandle entry(obj);
  for (const MNPoolHandle& held : spawnedSkillObjects) {
    // The generation is compared as well, because a pooled object in a new use is a new entry even
    // though the pointer is the same.
    if (held.get() == obj && held.generation() == entry.generation()) return;
  }
  // The sweep runs before the push, so it never judges the entry being added.
  if (spawnedSkillObjects.size() >= compactAt_) CompactSpawned();
  spawnedSkillObjects.push_back(entry);
}

void SkillEntity::CompactSpawned() {
  // An entry whose object is gone, handed to someone else or back in its pool has nothing left to clean.
  std::erase_if(spawnedSkillObjects, [](const MNPoolHandle& held) {
    const engine::SceneObject* obj = held.get();
    // Inactive objects count as finished, which is why an object has to be active before it is
    // recorded: otherwise the next sweep would forget it.
    return !obj || !obj->activeSelf();
  });
  // Doubling leaves room to grow before the next sweep. With 50 survivors it comes at 100 entries,
  // with 10 it stays at 64.
  compactAt_ = std::max(kCompactMin, spawnedSkillObjects.size() * 2);
}

void SkillEntity::ClearCopyList() {
  for (const engine::Ref<Entity>& clone : _copyList) {
    // A clone already destroyed gives null here and simply drops out with the clear.
    if (Entity* unit = clone.get()) unit->RemoveEntity(true);
  }
  _copyList.clear();
}

void SkillEntity::ResetStats() {
  ClearCopyList();
  _skillStats._mana = static_cast<float>(GetMaxMana());
  // With a cool time maximum above 0, GetSkillCoolPercent returns 1 after this.
  _skillStats._coolTime = _skillStats._coolTimeMax;
}

const std::string& SkillEntity::ThunderRunTweenId() {
  // Built on first use and kept. The instance id keeps casters apart, so killing one caster's
  // tween leaves another's run alone: id 42 gives OnThunderRunEnhance42.
  if (thunderRunTweenId_.empty())
    thunderRunTweenId_ = std::string(kThunderRunEnhance) + std::to_string(GetInstanceID());
  return thunderRunTweenId_;
}

void SkillEntity::RemoveAllSpawnedSkill() {
  // Over a copy: a cancel may spawn or record nothing, but it must not change the list being walked.
  cleanUp_.swap(spawnedSkillObjects);
  // Whatever a cancel records during the walk lands in this emptied list and stays there for the
  // next clean-up.
  spawnedSkillObjects.clear();
  for (const MNPoolHandle& held : cleanUp_) {
    engine::SceneObject* obj = held.get();
    if (!obj || !obj->activeSelf()) continue;
    obj->SetActive(false);
    FxSkill* fx = obj->GetComponent<FxSkill>();
    // An object without an FxSkill is only switched off here; destroying clones is the work of
    // ClearCopyList.
    if (!fx) continue;
    fx->RemoveObject();
    // A cancel that acts only on an active object finds it already off; it still goes back to its pool
    // (a copy carries its pool item's name, and a copy already given back is not listed twice).
    if (held.get() == obj && !obj->activeSelf()) {
      if (MNObjectPool* pool = MNObjectPool::instance.get()) pool->PushToPool(obj->name(), obj, nullptr);
    }
  }
  cleanUp_.clear();
  compactAt_ = kCompactMin;

  Entity* unit = _entity.get();
  if (unit && unit->GetUnitType() == eUnitType::Hero) {
    if (auto* hero = dynamic_cast<HeroEntity*>(unit)) hero->SetThunderRunEnhance(false);
  }
  // Without this the delayed end of the run could still fire after the clean-up and cut short a
  // later run.
  engine::tween::Kill(ThunderRunTweenId());
  // The enhanced spear normally clears this flag when its area finishes moving, but that
  // completion does nothing once the area was deactivated above. Left set, the flag would make
  // CheckSkill refuse the unit's casts.
  if (unit) unit->_isEnhanceSkillPlaying = false;
}
