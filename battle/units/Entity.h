#pragma once
// A battle unit: the player's hero, the arena opponent, a monster, the end-of-stage marker, a skill's
// summon. An engine component on the unit's object; it owns the unit's base stats and answers the
// effective numbers (damage, HP, speeds, mana), takes hits and heals.
//
// Sources by topic: Entity.cpp (the unit's own steps), Entity_Stats.cpp (the stat getters and HP),
// Entity_Hit.cpp (hits, damage numbers, healing).
//
// Arithmetic: HP, damage and regeneration are signed 64-bit; a percentage or factor on them is a
// single-precision product of the value as float, truncated back (engine::num::ScaleToInt64); sums are
// wrapping 64-bit sums; an overflowed (negative) damage or maximum HP reads as the largest 64-bit value.
#include <cstdint>

#include "battle/units/StatsData.h"
#include "battle/units/eState.h"
#include "battle/units/eTeamType.h"
#include "battle/units/eUnitType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine
struct CCData;
class HitInfo;
class HpBar;
class MNData;

// pending: the rest of the unit base (its parts, targeting, walking, animation, intro, death, clones)
class Entity : public engine::Component {
 public:
  // ---- Overridable steps, in this order

  // Shows the skeleton of hero idx.
  virtual void SetHeroSkeleton(int32_t idx);

 protected:
  // Creation, first frame, enable and disable.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 public:
  // The per-frame step; the unit driver (MNUpdate) calls it once a frame while the unit is listed.
  virtual void UpdateEntity();
  virtual void OnIntroMotion();
  // Applies the hit; true only for the hit that killed (the unit's Death has run by then). The hit's
  // damage may be changed in place.
  virtual bool BeHit(HitInfo& hitInfo);
  // Hands the hit's crowd control to the unit's handler.
  virtual void BeHitCC(HitInfo& hitInfo);
  virtual void EndAnimation(engine::TrackEntry& trackEntry);
  virtual void Death();
  virtual void Attack();
  virtual void SkillEnd();
  virtual void SkillStart();
  virtual void AttackEnd();
  // The white hit flash.
  virtual void BeHitEffect();
  virtual void SetSkeletonColorShader(engine::Color color, engine::SkeletonAnimation* skeleton = nullptr);
  // The player data whose upgrades, items, relics, pets and skills count for this unit: the live store
  // (MNData::ins); the arena opponent answers its own.
  virtual MNData* GetData() const;

  // ---- Fields
  StatsData _stats;
  bool _isCopy = false;       // a clone of another unit
  float _petAtkSpdValue = 0;  // attack-speed factor of a pet proc; 0: none
  float _petDamageValue = 0;  // damage factor of a pet proc; 0: none
  // Raised with the full damage of every hit on a training dummy.
  engine::Event<int64_t> OnHit;
  eTeamType _teamType = eTeamType::None;
  eUnitType _unitType = eUnitType::Unit;
  engine::Ref<HpBar> _hpBar;  // null when the template has none
  eState _curState = eState::None;
  float _copyDamagePer = 0;  // damage factor of a clone

  eTeamType GetTeamType() const { return _teamType; }
  eUnitType GetUnitType() const { return _unitType; }
  eState GetState() const { return _curState; }
  // World position of the unit (its foot point).
  engine::Vector3 GetPosition() const;

  // ---- Stats (Entity_Stats.cpp). A Hero adds what its data model holds; without one every data term
  // reads 0.

  // Stores an overflowed base damage back as the largest value (non-heroes).
  int64_t GetDamage();
  float GetCriticalPer() const;     // percent
  float GetCriticalDamage() const;  // multiplier
  int64_t GetMaxHp() const;
  int64_t GetHpSpd() const;
  // Tempo of the HP regeneration: 2 with relic 13 (else 1), plus pet 4's value in percent.
  float GetHpSpdTimeScale() const;
  float GetMoveSpeed() const;
  void SetAddMoveSpeed(float value) { _stats._addMoveSpeed = value; }
  // A hero's is capped at kelvaris::Util::MAX_ATKSPD.
  float GetAtkSpeed() const;
  float GetIdleSpeed() const { return _stats._idleAniSpeed; }
  // Radius of the attack circle; 0 without one.
  float GetAtkCollSize() const;

  // ---- HP
  int64_t GetHp() const { return _stats._hp; }
  bool IsDeath() const { return _stats._hp <= 0; }
  // HP over maximum HP; 0 when dead. Above 1 right after the maximum drops.
  float GetHpPer() const;
  // After an HP upgrade: a living unit takes per of its new maximum (per 0 changes nothing).
  void UpgradedRefreshHp(float per);
  // Adds amount, at most the maximum and at least 1.
  void SetHp(int64_t amount);
  // The HP bar and, for a boss, the HUD's boss bar; nothing for a clone.
  void RefreshHpBar();

  // ---- Mana of the skill caster
  float GetMana() const;
  int32_t GetMaxMana() const;
  float GetManaSpeed() const;  // per second
  float GetManaPercent() const;
  float GetSkillCoolPercent() const;
  // With fx the pooled "FX_ManaHeal" shows at the unit.
  void AddMana(int32_t amount, bool fx);

  // ---- Hits (Entity_Hit.cpp)

  // The attacker's side of a normal hit: damage, text colour and size; for the player's side the
  // critical roll and the boss flag.
  HitInfo GetHitInfo();
  // Starts a damage number for the hit, unless too many run.
  void BeHitDamageText(const HitInfo& hitInfo);
  // One crowd-control record to the handler; nothing for a boss.
  void InPutCC(CCData& data);
  // Factor of a hit on a boss with the boss-damage passive: 1 + that skill's damage / 100.
  float GetBossAdditionalDamage();
  // Heals amount (nothing for a dead unit unless reborn); with fx the pooled "FX_Heal" shows at the unit.
  void Heal(int64_t amount, bool fx, bool reborn);

  // ---- Hiding: a hidden unit (local scale zero) takes no hits.
  void SetHide(bool hide);
  bool IsHide() const;
};
