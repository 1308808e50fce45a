/*
 * Runs the hero on top of the shared Entity behaviour: equipment looks, regeneration, pet and
 * relic effects, hit limits and arena revives. Each frame UpdateEntity refreshes the low-HP buffs,
 * paces pet attacks and heals, then hands over to Entity unless a skill is playing. An incoming
 * hit may be answered or dodged, is then reduced and capped, and only after that reaches
 * Entity::BeHit, with the low-HP heal checked last. Clones skip the pet, relic and regeneration
 * work and take no hits. ResetHero must run before each new match, because it clears the
 * once-per-match flags that Death and LowHpPetHeal set.
 */
#include "battle/units/HeroEntity.h"

#include <memory>
#include <string_view>

#include "battle/effects/FX_ThunderStroke.h"
#include "battle/skills/SkillEntity.h"
#include "battle/units/HitInfo.h"
#include "battle/units/PetEntity.h"
#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "data/spec/SpecDataManager.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/num/Num.h"
#include "engine/random/Random.h"
#include "engine/tween/Tween.h"
#include "flow/MNGame.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNSound.h"
#include "framework/Util.h"
#include "online/PvpController.h"

using engine::num::ScaleToInt64;
using kelvaris::Util;

namespace {

constexpr int32_t kHeroOwnTrail = 2;   // eHero::Devil
constexpr int32_t kHeroHalfDamage = 8;  // eHero::Nata
constexpr int32_t kRelicAura = 17;
constexpr int32_t kPetAttackBuff = 13;
constexpr int32_t kPetSpeedBuff = 14;
constexpr int32_t kPetLowHpHeal = 15;
constexpr int32_t kPetRevive = 18;
constexpr int32_t kPetCounter = 21;
constexpr int32_t kPetDodge = 22;
constexpr int32_t kPetDamageCut = 23;
constexpr int32_t kPetAttackHeal = 6;
constexpr int32_t kPetAttackMana = 8;
constexpr std::string_view kLowHpHealCool = "PET_SKILL_COOL_15";
// Also the default when nothing is stored yet, so the first low-HP heal is available at once.
constexpr int32_t kLowHpHealReady = 30;
constexpr int32_t kRelicProcRoll = 4;  // a 4 % chance
constexpr float kHideFade = 0.5f;
constexpr float kPetAttackEvery = 1.0f;

struct RelicProc {
  int32_t relic;
  eSkillType skill;
};
// Attack walks this table and rolls separately for each equipped relic, so one attack can set off
// several skills.
constexpr RelicProc kRelicProcs[] = {
    {18, eSkillType::AssassinKnifeBlades}, {19, eSkillType::AssassinProjectile}, {20, eSkillType::FireTornado},
    {21, eSkillType::FireMeteor},          {28, eSkillType::ThunderChainBall},   {29, eSkillType::ThunderStroke},
};

// Gives 1 to 100. Callers compare with "value >= roll", so a value of 25 succeeds on rolls 1 to 25
// and a value of 0 never does.
int32_t Roll() { return engine::Random::Default().Range(1, 101); }

void Show(const engine::Ref<engine::SceneObject>& obj, bool show) {
  if (engine::SceneObject* o = obj.get()) o->SetActive(show);
}

void PlaySound(std::string_view name, float volume) {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(name, volume);
}

eStageType StageType() {
  const MNGame* game = MNGame::ins.get();
  return game ? game->_stageType : eStageType::None;
}

bool IsPvpRoom(eStageType type) { return type == eStageType::PVPRoom || type == eStageType::PVPRoomMulti; }

// The arena stage types, the training match included.
bool IsArena(eStageType type) { return IsPvpRoom(type) || type == eStageType::Training; }

// The match is counting in or over: hits change nothing.
bool MatchOutOfFight() {
  // Without a game or a match controller the answer is false, so hits outside a match count as
  // usual.
  const MNGame* game = MNGame::ins.get();
  const PvpController* match = game ? game->pvpController.get() : nullptr;
  return match && (match->pvpState() == PvpState::Ready || match->pvpState() == PvpState::Finished);
}

}  // namespace

// ---- Creation and enable

void HeroEntity::Awake() {
  Entity::Awake();
  _autoSkill = LocalPrefsEx::getInt("AUTO_SKILL", 0) == 1;
}

void HeroEntity::OnEnable() {
  Entity::OnEnable();
  RefreshAutoSkill();
  RefreshPetPos();
}

// ---- Look

void HeroEntity::SetHeroSkeleton(int32_t idx) {
  RefreshTrail(idx);
  Entity::SetHeroSkeleton(idx);
}

void HeroEntity::RefreshTrail(int32_t idx) {
  const bool own = idx == kHeroOwnTrail;
  // A clone shows neither trail; otherwise exactly one of the two is switched on.
  Show(_goTrail[0], !_isCopy && !own);
  Show(_goTrail[1], !_isCopy && own);
}

void HeroEntity::RefreshWing() {
  if (_isCopy) {
    Show(_goRelics17Fx, false);
    for (const auto& wing : _goWing) Show(wing, false);
    return;
  }
  const MNData* data = GetData();
  const int32_t equipped = data ? data->GetEqWing() : 0;
  // The equipped number counts from 1 while the array counts from 0: wing 3 shows _goWing[2], and
  // 0 hides them all.
  for (size_t i = 0; i < _goWing.size(); ++i) Show(_goWing[i], equipped == static_cast<int32_t>(i) + 1);
}

void HeroEntity::RefreshReleics() {
  const MNData* data = GetData();
  Show(_goRelics17Fx, data && data->GetEqRelicsData(kRelicAura) != nullptr);
}

int32_t HeroEntity::GetHeroIndex() const {
  MNData* data = GetData();
  return data ? data->GetHeroIdx() : 0;
}

// ---- Stage start and end

void HeroEntity::ResetHero() {
  // Stats come first, so that the HP bar is drawn from the reset values.
  _stats.ResetData(*this);
  RefreshHpBar();
  _pvpReborn = false;
  _pvpPetHeal = false;
  if (SkillEntity* caster = GetSkillEntity()) caster->ResetStats();
}

void HeroEntity::HideHero() {
  SetSkeletonColor(engine::Color::white());
  // The getter returns a constant white rather than the current colour, so the fade runs from full
  // opacity to transparent over kHideFade seconds.
  engine::tween::To<engine::Color>(
      this, [] { return engine::Color::white(); }, [this](engine::Color c) { SetSkeletonColor(c); },
      engine::Color(1, 1, 1, 0), kHideFade);
  for (const auto& pet : _petList) {
    if (PetEntity* p = pet.get()) p->OnHide();
  }
}

void HeroEntity::OnIntroMotion() {
  Entity::OnIntroMotion();
  if (_isCopy) return;
  for (const auto& pet : _petList) {
    if (PetEntity* p = pet.get()) p->OnIntro();
  }
}

// ---- The per-frame step

void HeroEntity::UpdateEntity() {
  if (IsDeath()) return;
  if (!_isCopy) {
    MNData* data = GetData();
    const float hpPer = GetHpPer();
    // Gives the pet's value while HP is at or below its threshold, otherwise 0. The threshold is a
    // percentage and hpPer a fraction: 30 becomes 0.3, so the buff holds at 30 % HP or less. Being
    // worked out anew each frame, it ends by itself once the hero heals past the threshold or the
    // pet is taken off.
    auto lowHpBuff = [&](int32_t id) {
      MNData::PetPtr pet = data ? data->GetEqPetData(id) : nullptr;
      return pet && hpPer <= pet->GetOhterValue() * 0.01f ? pet->GetPetValue() : 0.0f;
    };
    _petDamageValue = lowHpBuff(kPetAttackBuff);
    _petAtkSpdValue = lowHpBuff(kPetSpeedBuff);

    // A frozen hero keeps its pet timer where it stood, but still regenerates below.
    if (_curState != eState::Freeze) {
      _petDelay += engine::Time::deltaTime();
      if (_petDelay >= kPetAttackEvery) {
        _petDelay = 0;
        PetAttack();
      }
    }
    RegenerateHp();
    UpdateSkillStateUI();
    // The hero neither walks nor attacks while a skill plays.
    if (IsSkillPlaying()) return;
  }
  Entity::UpdateEntity();
}

// Rates up to 9 are healed whole once a second, since a tenth of them would be less than one
// point. A rate of 50 heals 5 points each 0.1 s. The timer restarts from zero after each heal, so
// at most one heal happens per frame.
void HeroEntity::RegenerateHp() {
  const int64_t rate = GetHpSpd();
  _hpSpdHealTime += engine::Time::deltaTime() * GetHpSpdTimeScale();
  int64_t amount = 0;
  if (rate > 9) {
    // A tenth of the rate ten times a second, so fast regeneration reads smoothly.
    if (_hpSpdHealTime < 0.1f) return;
    amount = ScaleToInt64(rate, 0.1f);
  } else {
    if (_hpSpdHealTime < 1.0f) return;
    amount = rate;
  }
  _hpSpdHealTime = 0;
  // An overflowed (negative) rate must not drain HP past the death rules.
  if (amount > 0) Heal(amount, false, false);
}

// ---- Hits

bool HeroEntity::BeHit(HitInfo& hitInfo) {
  // A clone takes no hits; a fallen or hidden hero neither strikes back nor heals.
  if (_isCopy || IsDeath() || IsHide()) return false;
  MNData* data = GetData();
  auto pet = [data](int32_t id) { return data ? data->GetEqPetData(id) : nullptr; };

  // The counter is rolled before the dodge, so a dodged hit can still be answered. Hits that are
  // counters themselves are not answered; otherwise two heroes with this pet could strike back at
  // each other without end.
  if (MNData::PetPtr counter = pet(kPetCounter); counter && !hitInfo._isCounter) {
    if (counter->GetOhterValue() >= static_cast<float>(Roll())) CounterHit(hitInfo);
  }
  if (MNData::PetPtr dodge = pet(kPetDodge); dodge && dodge->GetPetValue() >= static_cast<float>(Roll())) {
    return false;
  }
  if (MatchOutOfFight()) return false;

  // The cuts add up instead of multiplying: a pet cut of 20 on hero 8 leaves 1 - 0.2 - 0.5 = 0.3,
  // so a hit of 1000 becomes 300.
  float factor = 1.0f;
  if (MNData::PetPtr cut = pet(kPetDamageCut)) factor = 1.0f - cut->GetPetValue() * 0.01f;
  if (data && data->GetHeroIdx() == kHeroHalfDamage) factor -= 0.5f;
  // A cut past the whole hit would heal the hero.
  if (factor < 0.0f) factor = 0.0f;
  int64_t damage = ScaleToInt64(hitInfo.Damage(), factor);

  const Entity* attacker = hitInfo._entity.get();
  if (damage >= Util::MAX_HIT_DAMAGE) {
    damage = Util::MAX_HIT_DAMAGE;
  } else if (attacker && attacker->GetUnitType() == eUnitType::Boss) {
    // A boss takes at most half of the current HP a hit, so it never takes the last point.
    const int64_t hp = GetHp();
    // With 100 HP, a hit of 60 lands as 50, one of 40 as 33, and one of 20 unchanged. With 1 HP
    // the half rounds down to 0.
    if (damage > hp / 2) {
      damage = hp / 2;
    } else if (damage > hp / 3) {
      damage = hp / 3;
    }
  }
  // Written back into the caller's object, so whoever passed the hit in can read the reduced
  // damage afterwards. The early returns above leave it untouched.
  hitInfo.Damage(damage);

  PlaySound("hero_hit_2", 0.3f);
  const bool killed = Entity::BeHit(hitInfo);
  // Runs after the hit has landed, because the heal depends on the HP that is left.
  LowHpPetHeal(killed);
  return killed;
}

void HeroEntity::CounterHit(const HitInfo& hit) {
  Entity* attacker = hit._entity.get();
  if (!attacker) return;
  MNData* data = GetData();
  MNData::PetPtr counter = data ? data->GetEqPetData(kPetCounter) : nullptr;
  if (!counter) return;
  HitInfo back = GetHitInfo();
  back._isCritical = false;
  back._isCounter = true;
  // The pet's value is a percentage of the hero's own hit: 200 damage at 30 returns 60.
  back.Damage(ScaleToInt64(back.Damage(), counter->GetPetValue(), 0.01f));
  attacker->BeHit(back);
}

void HeroEntity::LowHpPetHeal(bool killed) {
  MNData* data = GetData();
  MNData::PetPtr pet = data ? data->GetEqPetData(kPetLowHpHeal) : nullptr;
  if (!pet || killed) return;
  const int32_t cool = LocalPrefsEx::getInt(kLowHpHealCool, kLowHpHealReady);
  if (GetHpPer() > pet->GetOhterValue() * 0.01f) return;
  // PvP rooms allow one heal until ResetHero clears the flag. Elsewhere, training included, a
  // stored counter must have reached 30; healing sets it back to 0, and because it is kept in the
  // preferences it outlives this object.
  if (IsPvpRoom(StageType())) {
    if (_pvpPetHeal) return;
    _pvpPetHeal = true;
  } else {
    if (cool < kLowHpHealReady) return;
    LocalPrefsEx::setInt(kLowHpHealCool, 0);
  }
  Heal(ScaleToInt64(GetMaxHp(), pet->GetPetValue(), 0.01f), true, false);
}

// ---- Death

void HeroEntity::Death() {
  PlaySound("kv_sfx_ingame_youdied", 1.0f);
  MNData* data = GetData();
  // Training counts as an arena here, unlike in LowHpPetHeal. Returning early skips both
  // Entity::Death and OnDead, so listeners hear nothing of a death that was revived.
  if (IsArena(StageType()) && !_pvpReborn && data && data->GetEqPetData(kPetRevive)) {
    // The match's one revive: the hero never goes down.
    ShowPetSkillFx(kPetRevive);
    Heal(GetMaxHp(), true, true);
    _pvpReborn = true;
    return;
  }
  Entity::Death();
  OnDead.Invoke(this);
}

void HeroEntity::EndAnimation(engine::TrackEntry& trackEntry) {
  // In an arena the base handler is skipped for every clip, not just the death one.
  if (!IsArena(StageType())) {
    Entity::EndAnimation(trackEntry);
    return;
  }
  // The match controller decides what follows.
  if (trackEntry.name() == "Death") gameObject()->SetActive(false);
}

// ---- Attack

void HeroEntity::Attack() {
  if (!_isCopy) {
    MNData* data = GetData();
    for (const RelicProc& proc : kRelicProcs) {
      // The roll happens only when the relic is equipped, so equipment changes how many random
      // numbers an attack draws. Reordering these checks shifts the random sequence and with it
      // any pinned battle log.
      if (data && data->GetEqRelicsData(proc.relic) && Roll() <= kRelicProcRoll) CastForced(proc.skill);
    }
    if (MNData::PetPtr pet = data ? data->GetEqPetData(kPetAttackHeal) : nullptr) {
      if (pet->GetOhterValue() >= static_cast<float>(Roll())) {
        Heal(ScaleToInt64(GetMaxHp(), pet->GetPetValue(), 0.01f), true, false);
        ShowPetSkillFx(kPetAttackHeal);
      }
    }
    if (MNData::PetPtr pet = data ? data->GetEqPetData(kPetAttackMana) : nullptr) {
      if (pet->GetOhterValue() >= static_cast<float>(Roll())) {
        AddMana(engine::num::ToInt32(pet->GetPetValue()), true);
        ShowPetSkillFx(kPetAttackMana);
      }
    }
    AttackPetRandomSkill();
  }

  // The enhanced thunder run drops a stroke on each target it strikes.
  if (Entity* target = _target.get(); _isThunderRunEnhance && target) {
    engine::SceneObject* fx =
        Util::StartFX(target->GetPosition(), engine::Vector3::one(), "FX_ThunderStroke", 1, nullptr);
    FX_ThunderStroke* stroke = fx ? fx->GetComponent<FX_ThunderStroke>() : nullptr;
    if (stroke) {
      auto spec = SpecDataManager::Instance();
      std::shared_ptr<const SpecSkillMetaData> row = spec ? spec->GetSpecSkillData(eSkillType::ThunderRun) : nullptr;
      // The raw pointer is backed by the local shared_ptr, which keeps the row alive during this
      // call. It is null when there is no spec data.
      stroke->Init(this, row.get(), true);
    }
  }
  Entity::Attack();
}

void HeroEntity::CastForced(eSkillType type) {
  if (SkillEntity* caster = GetSkillEntity()) caster->OnSkill(type, true);
}
