// The hero's skill use: taps, the auto-skill loop with its reserved slot, the double cast, the pet procs
// and strikes, the readiness report and the enhanced thunder run.
#include <limits>
#include <string>

#include "battle/units/HeroEntity.h"
#include "battle/units/HeroSkillRules.h"
#include "battle/units/HitInfo.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/player/SSSkillData.h"
#include "data/spec/SpecDataManager.h"
#include "data/spec/SpecSkillMetaData.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/num/Num.h"
#include "engine/random/Random.h"
#include "engine/render/TrailRenderer.h"
#include "engine/routine/Routine.h"
#include "engine/tween/Tween.h"
#include "flow/CvsInGame.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

// Taps and the auto-skill loop meet in TryUseSkill, which asks the hero's state and the caster's
// gate, rolls the pet procs and the repeat, and then hands the type to OnSkill. Repeats and attack
// procs call CastForced instead, past those rolls, so a repeat does not roll for another repeat.
// The loop keeps its choice between passes in reservedSkillIndex, which a successful tap or
// reserved cast sets back to 0. Delayed steps hold a Ref to the hero and look it up again when
// they run.
constexpr int32_t kHealOnSkillPet = 7;
constexpr int32_t kManaOnSkillPet = 9;
constexpr float kThunderRunSpeed = 999.0f;
constexpr float kTrailLinger = 0.5f;

engine::Random& Rng() { return engine::Random::Default(); }

void Show(const engine::Ref<engine::SceneObject>& obj, bool show) {
  if (engine::SceneObject* o = obj.get()) o->SetActive(show);
}

// A slot missing from the dictionary reads as None, which CanUseSkill refuses, so OnClickSKill can
// pass the result on unchecked.
eSkillType SlotType(const MNData& data, int32_t slot) {
  auto it = data._skillSlotDic.find(slot);
  return it == data._skillSlotDic.end() ? eSkillType::None : static_cast<eSkillType>(it->second);
}

int32_t StageSerial() {
  MNGame* game = MNGame::ins.get();
  return game ? game->_stageSerial : 0;
}

}  // namespace

// ---- Taps and single uses

void HeroEntity::OnClickSKill(int32_t slot) {
  MNData* data = GetData();
  if (!data) return;
  TryUseSkill(SlotType(*data, slot), true, true);
}

// Looks only at the hero and the type. The caster's own gate is a separate question, asked through
// CheckSkill.
bool HeroEntity::CanUseSkill(eSkillType type) const {
  if (IsStun() || type == eSkillType::None || _isCopy) return false;
  return !IsDeath();
}

void HeroEntity::TryUseSkill(eSkillType type, bool recurssive, bool resetReservedSkillIndex) {
  if (!CanUseSkill(type)) return;
  // The gate is asked before the sound and the rolls, so a refused use triggers no pet and keeps
  // the reservation for a later pass.
  if (!CheckSkill(type, nullptr)) {
    // The caster asks its gate again and refuses on its own; the use leaves no other trace.
    OnSkill(type);
    return;
  }
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound("kv_sfx_ingame_skill_use", 1.0f);

  MNData* data = GetData();
  if (MNData::PetPtr pet = data ? data->GetEqPetData(kHealOnSkillPet) : nullptr) {
    // The pet's other value is the chance: at 30, rolls up to and including 30 succeed. Pet 9
    // below draws a roll of its own, so one use can trigger both.
    if (pet->GetOhterValue() >= static_cast<float>(HeroSkillRules::Roll(Rng()))) {
      // The factor 0.01 makes the pet value a percentage: 5 with 2000 max HP heals 100.
      Heal(engine::num::ScaleToInt64(GetMaxHp(), pet->GetPetValue(), 0.01f), true, false);
      ShowPetSkillFx(kHealOnSkillPet);
    }
  }
  if (MNData::PetPtr pet = data ? data->GetEqPetData(kManaOnSkillPet) : nullptr) {
    if (pet->GetOhterValue() >= static_cast<float>(HeroSkillRules::Roll(Rng()))) {
      ShowPetSkillFx(kManaOnSkillPet);
      AddMana(engine::num::ToInt32(pet->GetPetValue()), true);
    }
  }

  bool repeat = false;
  // The roll is drawn only when all these conditions hold; a use with recurssive false never
  // repeats.
  if (recurssive && data && data->IsSkillEquipped(HeroSkillRules::kDoubleCastSkill) && CanUseSkill(type)) {
    const int32_t roll = HeroSkillRules::Roll(Rng());
    auto passive = data->GetSkillData(eSkillType::PassiveDoubleCasting);
    repeat = passive && passive->Damage() >= static_cast<float>(roll);
  }
  if (resetReservedSkillIndex) reservedSkillIndex = 0;
  OnSkill(type);
  if (repeat) StartRoutine(WaitForSkillEnd(type));
}

engine::Routine HeroEntity::WaitForSkillEnd(eSkillType type) {
  // The repeat belongs to the stage of the cast: a later stage, or a hero that died or left meanwhile,
  // drops it.
  const int32_t serial = StageSerial();
  // The serial is taken before this wait, so a stage change during the wait is noticed too.
  co_await engine::NextFrame{};
  engine::Ref<HeroEntity> self(this);
  engine::tween::NewSequence()
      .SetTarget(this)
      .AppendInterval(HeroSkillRules::RepeatDelay(type))
      .AppendCallback([self, serial, type] {
        HeroEntity* hero = self.get();
        if (!hero || hero->IsDeath() || !hero->gameObject()->activeInHierarchy()) return;
        // StageSerial gives 0 without a game, which could equal a stored 0, so the game itself is
        // tested first.
        if (!MNGame::ins || StageSerial() != serial) return;
        hero->CastForced(type);
      });
}

// ---- Readiness report

void HeroEntity::UpdateSkillStateUI() {
  if (_isCopy) return;
  CvsInGame* hud = CvsInGame::ins.get();
  if (!hud) return;
  MNData* data = GetData();
  // Slots count from 1 and entries from 0, so slot 3 goes to entry 2. Every entry is written on
  // each call, so the reused vector carries nothing over; without data all four are false.
  for (int32_t k = 1; k <= 4; ++k) {
    const eSkillType type = data ? SlotType(*data, k) : eSkillType::None;
    skillStates_[static_cast<size_t>(k - 1)] = type != eSkillType::None && CheckSkill(type, nullptr);
  }
  hud->UpdateSkill(skillStates_, GetManaPercent());
}

// ---- Auto skill

void HeroEntity::OnClickAutoSkill() {
  _autoSkill = !_autoSkill;
  LocalPrefsEx::setInt("AUTO_SKILL", _autoSkill ? 1 : 0);
  // Switching off also takes this way: the running loop is stopped, and outside an arena match the
  // new one ends at its first check of the switch.
  if (gameObject()->activeInHierarchy()) RefreshAutoSkill();
}

void HeroEntity::RefreshAutoSkill() {
  if (!gameObject()->activeInHierarchy()) return;
  // The old loop must stop first, or two loops would cast from the same reservation.
  if (autoSkillRoutine_.Running()) StopRoutine(autoSkillRoutine_);
  autoSkillRoutine_ = StartRoutine(UpdateAutoSkillCheck());
}

// A freeze at the start is waited out, while a later one only skips passes. The conditions are
// read again on each pass because they can change during the wait. Once the loop has returned, it
// takes RefreshAutoSkill to start it again.
engine::Routine HeroEntity::UpdateAutoSkillCheck() {
  while (_curState == eState::Freeze) co_await engine::WaitForFixedUpdate{};
  for (;;) {
    if (!gameObject()->activeInHierarchy()) co_return;
    // An arena match makes every fighter cast on its own, whatever its switch says.
    MNGame* game = MNGame::ins.get();
    if (!_autoSkill && !(game && game->pvpController)) co_return;
    if (_isCopy || IsDeath()) co_return;
    MNData* data = GetData();
    if (data && _curState != eState::Freeze) AutoSkillPass(*data);
    co_await engine::WaitForSeconds{_autoSkillCoolMax};
  }
}

void HeroEntity::AutoSkillPass(MNData& data) {
  const auto& slots = data._skillSlotDic;
  // A reservation left from an earlier pass is kept, so a skill the gate refused is tried again
  // before another is drawn.
  if (reservedSkillIndex == 0) {
    if (int32_t slot = HeroSkillRules::DrawSlot(slots, 0, Rng()); slot != 0) reservedSkillIndex = slot;
  }
  if (reservedSkillIndex == 0) return;
  const eSkillType reserved = SlotType(data, reservedSkillIndex);
  if (reserved == eSkillType::None) return;
  // A cast that gets through clears the reservation; a refused one leaves it for the check at the
  // end of the pass.
  TryUseSkill(reserved, true, true);

  // The upper end is left out, so this draws one of slots 1 to 4. The extra use passes false for
  // the reset and so leaves the reservation alone.
  const eSkillType extra = SlotType(data, Rng().Range(1, 5));
  if (kelvaris::Util::IsHpRelicsSkill(extra, this)) TryUseSkill(extra, true, false);

  // Without its row the reserved skill's cost is unknown: it waits as if short of mana.
  float cost = std::numeric_limits<float>::infinity();
  // After a successful reserved cast the index is 0 and there is no cost to look up; only a skill
  // still waiting gets here.
  if (reservedSkillIndex != 0) {
    SpecDataManager* spec = SpecDataManager::Instance().get();
    if (auto row = spec ? spec->GetSpecSkillData(SlotType(data, reservedSkillIndex)) : nullptr) {
      cost = static_cast<float>(row->GetNeedManaa(&data));
    }
  }
  if (HeroSkillRules::MovesReservation(GetHpPer(), reservedSkillIndex, GetMana(), cost)) {
    // A draw of 0 means no slot was found, and the present reservation stays.
    if (int32_t slot = HeroSkillRules::DrawSlot(slots, reservedSkillIndex, Rng()); slot != 0) {
      reservedSkillIndex = slot;
    }
  }
}

// ---- Pet procs and strikes

void HeroEntity::AttackPetRandomSkill() {
  MNData* data = GetData();
  if (!data || _isCopy) return;
  // Each pet rolls for itself, so one attack can set off both.
  for (const auto& row : HeroSkillRules::kRandomSkillPets) {
    MNData::PetPtr pet = data->GetEqPetData(row.petId);
    if (!pet || pet->GetPetValue() < static_cast<float>(HeroSkillRules::Roll(Rng()))) continue;
    // Range leaves out its upper end, hence the + 1: a row from 3 to 5 can give 3, 4 or 5.
    const auto type = static_cast<eSkillType>(Rng().Range(row.first, row.last + 1));
    CastForced(type);
    ShowPetSkillFx(row.petId);
  }
}

void HeroEntity::PetAttack() {
  // Two pets share each effect, so all are put out before the loop lights those in use. Doing it
  // ahead of the return also darkens them for a clone or without data.
  for (const auto& fx : _goPetAttakFx) Show(fx, false);
  MNData* data = GetData();
  if (!data || _isCopy) return;
  for (const auto& row : HeroSkillRules::kPetStrikes) {
    MNData::PetPtr pet = data->GetEqPetData(row.petId);
    if (!pet) continue;
    Show(_goPetAttakFx[static_cast<size_t>(row.fxIndex)], true);
    // Each strike starts from its own HitInfo, so the damage scaled for one pet does not carry
    // over to the next.
    HitInfo hit = GetHitInfo();
    hit._fontColor = row.color;
    hit._isCritical = false;
    hit._fontSize = row.fontSize;
    hit.Damage(HeroSkillRules::PetStrikeDamage(hit.Damage(), pet->GetPetValue(),
                                               data->GetSkillTypeDamagePer(row.kind, -1)));
    kelvaris::Util::OnColliderAttack(this, HeroSkillRules::kPetAttackSize, GetPosition(), hit, false, nullptr);
    ShowPetSkillFx(row.petId);
  }
}

void HeroEntity::ShowPetSkillFx(int32_t petId) {
  for (const auto& pet : _petList) {
    if (PetEntity* p = pet.get()) p->OnSkillFx(petId);
  }
}

// Meant for one call per frame: a second call in the same frame would add the frame time twice.
void HeroEntity::UpdateCoolTime() {
  const float dt = engine::Time::deltaTime();
  _petCoolTime15 += dt;
  _petCoolTime18 += dt;
}

// ---- Enhanced thunder run

void HeroEntity::SetThunderRunEnhance(bool active) {
  _isEnhanceSkillPlaying = active;
  SetAddMoveSpeed(active ? kThunderRunSpeed : 0.0f);
  _isThunderRunEnhance = active;
  SetActiveTrailThunder(active);
}

void HeroEntity::SetActiveTrailThunder(bool active) {
  // The instance id keeps the name unique per hero, so the Kill below does not end another hero's
  // lingering trail.
  if (trailTweenId_.empty()) trailTweenId_ = "TrailThunder" + std::to_string(GetInstanceID());
  // A pending switch-off has to go first. With the run ended at 0 s and started again at 0.2 s, it
  // would otherwise hide the new trail at 0.5 s.
  engine::tween::Kill(trailTweenId_);
  if (active) {
    if (engine::render::TrailRenderer* trail = _trailThunderSpeed.get()) {
      // Cleared before it is shown, so no streak is drawn from where the trail was last active.
      trail->Clear();
      trail->gameObject()->SetActive(true);
    }
    Show(_goTrailRoot, false);
    return;
  }
  Show(_goTrailRoot, true);
  // The normal trails were hidden while the hero moved on; clearing them drops the points from
  // before the run.
  for (const auto& go : _goTrail) {
    if (engine::SceneObject* obj = go.get()) {
      if (auto* trail = obj->GetComponent<engine::render::TrailRenderer>()) trail->Clear();
    }
  }
  engine::Ref<HeroEntity> self(this);
  engine::tween::NewSequence()
      .SetId(trailTweenId_)
      .SetTarget(this)
      .AppendInterval(kTrailLinger)
      .AppendCallback([self] {
        HeroEntity* hero = self.get();
        engine::render::TrailRenderer* trail = hero ? hero->_trailThunderSpeed.get() : nullptr;
        if (!trail) return;
        trail->Clear();
        trail->gameObject()->SetActive(false);
      });
}
