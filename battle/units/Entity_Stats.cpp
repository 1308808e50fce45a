// The stat getters, HP and the mana forwards of a battle unit.
#include <limits>
#include <memory>

#include "battle/skills/SkillEntity.h"
#include "battle/units/AtkColl.h"
#include "battle/units/Entity.h"
#include "battle/units/HpBar.h"
#include "data/player/MNData.h"
#include "data/player/SSItemData.h"
#include "data/player/SSPetData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecPvpMetaData.h"
#include "engine/core/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/num/Num.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "framework/Util.h"
#include "online/PvpController.h"

using engine::num::ScaleToInt64;
using engine::num::WrapAdd;
using engine::num::WrapMul;
using kelvaris::Util;

namespace {

// The summed stats of the equipped items; null without a data model or before the first sum.
const SSItemData* Items(const MNData* data) { return data ? data->_eqItemData.get() : nullptr; }

// Without a data model no relic counts as equipped, so callers need no null check of their own.
bool HasRelic(const MNData* data, int32_t id) { return data && data->GetEqRelicsData(id) != nullptr; }

// The value of an equipped pet; 0 when it is not equipped.
float PetValue(const MNData* data, int32_t id) {
  // A missing model and a pet that is not equipped both give 0, which adds nothing in the sums
  // that use it.
  if (!data) return 0.0f;
  std::shared_ptr<SSPetData> pet = data->GetEqPetData(id);
  return pet ? pet->GetPetValue() : 0.0f;
}

constexpr int32_t kRelicHpSpdTempo = 13;
constexpr int32_t kRelicSpeed = 17;
constexpr int32_t kRelicManaDamage = 22;
constexpr int32_t kPetCriticalDamage = 1;
constexpr int32_t kPetHpSpdTempo = 4;
constexpr int32_t kPetCriticalPer = 5;
constexpr std::string_view kManaHealFx = "FX_ManaHeal";

}  // namespace

// ---- Stats

int64_t Entity::GetDamage() {
  // Other units have no data terms. The fixed value is stored back, so a base that wrapped to -5
  // becomes the 64-bit maximum for good; this write is why the getter is not const.
  if (_unitType != eUnitType::Hero) {
    _stats._damage = Util::LongFix(_stats._damage);
    return _stats._damage;
  }
  const MNData* data = GetData();
  const SSItemData* items = Items(data);

  float bonus = 0.0f;
  // The maximum mana comes from the skill caster, so a hero without one gets 0 here. With 10 mana
  // the relic adds 1.0.
  if (HasRelic(data, kRelicManaDamage)) bonus = static_cast<float>(GetMaxMana()) * 0.1f;
  if (data) bonus += static_cast<float>(data->GetRebirthLv()) * 0.05f;

  int64_t sum = _stats._damage;
  if (data) {
    // The sums wrap on overflow instead of being undefined, and LongFix at the end deals with a
    // negative result.
    sum = WrapAdd(sum, data->GetAtkValue());
    sum = WrapAdd(sum, data->GetWingAtkValue());
    sum = WrapAdd(sum, int64_t{data->GetRelicsAtkValue()});
  }
  if (items) sum = WrapAdd(sum, int64_t{items->damage});

  // Each factor is its own single-precision product, truncated before the next.
  const float damagePer = items ? items->damagePer : 0.0f;
  // Item share and bonus are added to each other, not multiplied. With 0.35 from items, 1.0 from
  // the relic and 0.15 from rebirth, 12345 × 2.5 gives 30862.
  int64_t damage = ScaleToInt64(sum, (1.0f + damagePer) + bonus);
  // The truncation shows here: 12345 × 1.35 is cut to 16665, and × 0.3 then gives 4999.
  if (_isCopy) damage = ScaleToInt64(damage, _copyDamagePer);
  if (HasRelic(data, kRelicSpeed)) damage = ScaleToInt64(damage, Util::RELICS_17_VALUE);
  // 0 means that no pet factor is set, not that the damage is 0.
  if (_petDamageValue != 0.0f) damage = ScaleToInt64(damage, _petDamageValue);
  return Util::LongFix(damage);
}

float Entity::GetCriticalPer() const {
  if (_unitType != eUnitType::Hero) return _stats._criticalPer;
  const MNData* data = GetData();
  const SSItemData* items = Items(data);
  return _stats._criticalPer + (items ? items->criticalPer : 0.0f) + PetValue(data, kPetCriticalPer);
}

float Entity::GetCriticalDamage() const {
  if (_unitType != eUnitType::Hero) return _stats._criticalDmg;
  const MNData* data = GetData();
  const SSItemData* items = Items(data);
  // The pet's value is in percent here, so 40 adds 0.4 to the multiplier; in GetCriticalPer it is
  // added as it is.
  return _stats._criticalDmg + (items ? items->criticalDmg : 0.0f) + PetValue(data, kPetCriticalDamage) * 0.01f;
}

int64_t Entity::GetMaxHp() const {
  // A hero without a data model takes the same way out as other units: the base alone, with no
  // rebirth or arena factor.
  const MNData* data = _unitType == eUnitType::Hero ? GetData() : nullptr;
  if (!data) return Util::LongFix(_stats._hpMax);
  const SSItemData* items = Items(data);

  // Each rebirth adds 5 percent to the whole sum: two of them turn 770 into 847.
  const float factor = 1.0f + static_cast<float>(data->GetRebirthLv()) * 0.05f;
  int64_t sum = WrapAdd(_stats._hpMax, data->GetHpValue());
  if (items) sum = WrapAdd(sum, int64_t{items->maxHp});
  sum = WrapAdd(sum, int64_t{data->GetRelicsHpValue()});
  int64_t hp = ScaleToInt64(sum, factor);

  const MNGame* game = MNGame::ins.get();
  // The arena applies while a controller is set. It is checked on each call, so the maximum
  // changes as soon as the controller comes or goes.
  if (game && game->pvpController) {
    auto spec = SpecDataManager::Instance();
    auto tier = spec ? spec->GetSpecMyPvpData<MNData>() : nullptr;
    if (tier) {
      hp = WrapMul(hp, int64_t{tier->hpPer});
    } else {
      // The tier's factor is left out rather than guessed.
      static bool logged = false;
      if (!logged) Debug::LogError("arena hero HP: the player's tier has no row; its HP factor is left out");
      logged = true;
    }
    // Doubles the HP in all modes but one-on-one, whether or not the tier's row was found.
    if (game->pvpController->pvpType() != PvpType::OneOnOne) hp = WrapMul(hp, int64_t{2});
  }
  return Util::LongFix(hp);
}

int64_t Entity::GetHpSpd() const {
  const MNData* data = _unitType == eUnitType::Hero ? GetData() : nullptr;
  return data ? WrapAdd(_stats._hpSpd, data->GetHpSpdValue()) : _stats._hpSpd;
}

float Entity::GetHpSpdTimeScale() const {
  // There is no check of the unit type, so monsters get the same tempo from the player's relic and
  // pet as the hero does.
  const MNData* data = GetData();
  return (HasRelic(data, kRelicHpSpdTempo) ? 2.0f : 1.0f) + PetValue(data, kPetHpSpdTempo) * 0.01f;
}

float Entity::GetMoveSpeed() const {
  if (_unitType != eUnitType::Hero) return _stats._moveSpeed + _stats._addMoveSpeed;
  const MNData* data = GetData();
  const SSItemData* items = Items(data);
  float speed = _stats._moveSpeed + (items ? items->moveSpeed : 0.0f);
  // The relic scales base and items only; _addMoveSpeed joins after it: (2 + 1) × 1.5 + 0.5 = 5.
  if (HasRelic(data, kRelicSpeed)) speed *= Util::RELICS_17_VALUE;
  return speed + _stats._addMoveSpeed;
}

float Entity::GetAtkSpeed() const {
  if (_unitType != eUnitType::Hero) return _stats._atkSpeed;
  const MNData* data = GetData();
  const SSItemData* items = Items(data);
  float speed = _stats._atkSpeed + (items ? items->atkSpd : 0.0f);
  if (HasRelic(data, kRelicSpeed)) speed *= Util::RELICS_17_VALUE;
  if (_petAtkSpdValue != 0.0f) speed *= _petAtkSpdValue;
  // The cap comes after all factors, so no order of bonuses gets past it. Other units returned
  // earlier and are not capped.
  return engine::Mathf::Min(speed, Util::MAX_ATKSPD);
}

float Entity::GetAtkCollSize() const {
  const AtkColl* atk = _atkColl.get();
  return atk ? atk->GetCollSize() : 0.0f;
}

// ---- HP

float Entity::GetHpPer() const {
  // Answering first for dead units also avoids dividing 0 by a maximum of 0. For living ones the
  // result can pass 1 right after the maximum dropped.
  if (IsDeath()) return 0.0f;
  return static_cast<float>(_stats._hp) / static_cast<float>(GetMaxHp());
}

void Entity::UpgradedRefreshHp(float per) {
  // per is the share of the current maximum to set, so 0.25 of 1000 gives 250. A share of 0 is
  // ignored and does not kill.
  if (per == 0.0f || IsDeath()) return;
  _stats._hp = ScaleToInt64(GetMaxHp(), per);
  RefreshHpBar();
}

void Entity::SetHp(int64_t amount) {
  // The amount is added, not assigned, and a negative one takes HP away.
  _stats._hp = WrapAdd(_stats._hp, amount);
  const int64_t max = GetMaxHp();
  if (_stats._hp > max) _stats._hp = max;
  // The floor comes after the cap, so the result is at least 1 even with a maximum of 0. This
  // method therefore cannot kill, and it lifts a dead unit to 1 HP.
  if (_stats._hp <= 0) _stats._hp = 1;
  RefreshHpBar();
}

void Entity::RefreshHpBar() {
  if (_isCopy) return;
  if (HpBar* bar = _hpBar.get()) bar->RefreshHp();
  // The boss bar on the screen is separate from the unit's own bar and is redrawn even when _hpBar
  // is empty.
  if (_unitType == eUnitType::Boss) {
    if (CvsInGame* hud = CvsInGame::ins.get()) hud->RefreshBossHpBar(this);
  }
}

// ---- Mana, forwarded to the skill caster; without one every unit answers 0 and takes no mana

float Entity::GetMana() const {
  const SkillEntity* caster = _skillEntity.get();
  return caster ? caster->GetMana() : 0.0f;
}

int32_t Entity::GetMaxMana() const {
  SkillEntity* caster = _skillEntity.get();
  return caster ? caster->GetMaxMana() : 0;
}

float Entity::GetManaSpeed() const {
  SkillEntity* caster = _skillEntity.get();
  return caster ? caster->GetManaSpeed() : 0.0f;
}

float Entity::GetManaPercent() const {
  SkillEntity* caster = _skillEntity.get();
  return caster ? caster->GetManaPercent() : 0.0f;
}

float Entity::GetSkillCoolPercent() const {
  const SkillEntity* caster = _skillEntity.get();
  return caster ? caster->GetSkillCoolPercent() : 0.0f;
}

void Entity::AddMana(int32_t amount, bool fx) {
  SkillEntity* caster = _skillEntity.get();
  if (!caster) return;
  caster->AddMana(static_cast<float>(amount));
  // Reached only with a caster, so a unit that takes no mana shows no effect either.
  if (fx) Util::StartFX(GetPosition(), engine::Vector3::one(), kManaHealFx, 1, nullptr);
}
