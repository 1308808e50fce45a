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
#include <optional>
#include <string>
#include <string_view>

#include "battle/units/IEntityManagement.h"
#include "battle/units/StatsData.h"
#include "battle/units/TransformJob.h"
#include "battle/units/eState.h"
#include "battle/units/eTeamType.h"
#include "battle/units/eUnitType.h"
#include "data/spec/eSkillType.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/move/TransformAccessArray.h"
#include "engine/move/TransformJob.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/tween/Tween.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
struct AnimationEvent;
class Transform;
namespace render {
class MeshRenderer;
}
}  // namespace engine
struct CCData;
struct SpecSkillMetaData;
class AtkColl;
class CCEntity;
class HitColl;
class HitInfo;
class HpBar;
class MNData;
class SkillEntity;

class Entity : public engine::Component {
 public:
  // ---- Overridable steps, in this order

  // Shows the skeleton of hero idx.
  virtual void SetHeroSkeleton(int32_t idx);

 protected:
  // Creation (the template's parts), first frame (animation handlers), enable (full HP, registered,
  // intro, driven) and disable.
  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 public:
  // The per-frame step; the unit driver (MNUpdate) calls it once a frame while the unit is listed.
  virtual void UpdateEntity();
  // The intro fade; the unit acts 0.23 s after it was enabled.
  virtual void OnIntroMotion();
  // Applies the hit; true only for the hit that killed (the unit's Death has run by then). The hit's
  // damage may be changed in place.
  virtual bool BeHit(HitInfo& hitInfo);
  // Hands the hit's crowd control to the unit's handler.
  virtual void BeHitCC(HitInfo& hitInfo);
  // Any animation completed; the base acts on the end of "Death".
  virtual void EndAnimation(engine::TrackEntry& trackEntry);
  virtual void Death();
  // The normal attack, on the animation event "Attack_Start".
  virtual void Attack();
  virtual void SkillEnd();
  virtual void SkillStart();
  // On "AniEnd_Attack": back to Idle, so the next step attacks again while the target stays in range.
  virtual void AttackEnd();
  // The white hit flash; nothing while one runs.
  virtual void BeHitEffect();
  // Writes the fill colour into the renderer of skeleton (null: the unit's own).
  virtual void SetSkeletonColorShader(engine::Color color, engine::SkeletonAnimation* skeleton = nullptr);
  // The player data whose upgrades, items, relics, pets and skills count for this unit: the live store
  // (MNData::ins); the arena opponent answers its own.
  virtual MNData* GetData() const;

  // ---- Fields
  bool _autoSkill = false;                 // casts skills by itself
  eState _baseAttackState = eState::None;  // animation of the attack state; None: "Attack"
  StatsData _stats;
  bool _isCopy = false;       // a clone of another unit
  float _petAtkSpdValue = 0;  // attack-speed factor of a pet proc; 0: none
  float _petDamageValue = 0;  // damage factor of a pet proc; 0: none
  int32_t _isDropPetStone = 0;  // pet-stone drop size of a monster; 0: none
  bool _isDropRelics = false;
  bool _isDropItem = false;
  bool _isDropGold = false;
  engine::Ref<engine::Transform> _transform;
  std::string _attackSound;          // empty: none
  std::string _deathSound;           // empty: none
  engine::Ref<Entity> _orignEntity;  // the unit a clone copies
  // Raised with the full damage of every hit on a training dummy.
  engine::Event<int64_t> OnHit;
  bool _isEnhanceSkillPlaying = false;
  int32_t _heroIdx = 0;  // hero whose skeleton is shown
  engine::Ref<SkillEntity> _skillEntity;
  engine::Ref<AtkColl> _atkColl;  // null when the template has none: no target in range, no attack
  engine::Ref<Entity> _target;
  EntityManagerRef _entityManager;
  eTeamType _teamType = eTeamType::None;
  eUnitType _unitType = eUnitType::Unit;
  engine::Ref<CCEntity> _ccEntity;
  engine::Ref<HpBar> _hpBar;      // null when the template has none
  engine::Ref<HitColl> _hitColl;  // null when the template has none
  engine::Ref<engine::SkeletonAnimation> skeleton;
  eState _curState = eState::None;
  std::optional<engine::render::MaterialPropertyBlock> _block;  // made with the skeleton
  engine::Ref<engine::render::MeshRenderer> _meshRenderer;
  std::string _skinName;  // applied at every enable; empty: the skeleton's own
  bool _introMotionEnd = false;
  float _copyDamagePer = 0;  // damage factor of a clone
  engine::JobHandle _tsJobHandle;
  engine::TransformAccessArray _tsAccessArray;
  TransformJob _tsJob;

  // ---- State, animation, targeting and walking (Entity.cpp)

  // Refused while frozen (unless unfreeze), without a built skeleton, when dead (unless Death), while
  // stunned (unless force or Death) and for the state the unit is in already (also with force).
  void SetAnimation(eState state, bool loop, bool force = false, bool unfreeze = false);
  // Leaves Freeze for Idle.
  void UnFreeze();
  void UpdateTargetCheck();
  // A target that the attack circle lists.
  bool UpdateAttackCheck() const;
  void UpdateMove();
  // The nearest opponent inside the attack circle; null without a circle or when dead.
  Entity* GetAtkCollNearTarget() const;
  Entity* GetTargetEntity() const { return _target.get(); }
  // Registers with the registry unless a clone or without one.
  void AddEntityManager();
  // Unregisters unless without a registry or a Skill unit.
  void RemoveEntityManager();
  // The registry that answers this unit's target queries (never for a Skill unit).
  void AddEntityManagerListener(EntityManagerRef registry) {
    if (_unitType != eUnitType::Skill) _entityManager = registry;
  }
  // HP 0, out of the registry when asked, then back to the monster pool (a monster) or destroyed with its
  // skill effects; no rewards, sound or animation.
  void RemoveEntity(bool removeManager);
  // Makes the unit a clone of orignEntity dealing percent of its damage, or a unit of its own again.
  void SetCopy(bool isCopy, float percent, Entity* orignEntity);
  // Binds the attack circle to the given unit.
  void SetAtkColl(Entity* entity);
  // Bound to the attack circle's enter and exit; nothing in the base.
  void OnAtkCollTriggerEnter(Entity* entity);
  void OnAtkCollTriggerExit(Entity* entity);
  // Dispatches the animation events to the steps above.
  void Event(engine::TrackEntry& trackEntry, const engine::AnimationEvent& e);
  // The walking job: set up at enable, one step, released at disable.
  void OnEnableJopSystem();
  void UpdateTsJopSystem();
  void OnDisableJopSystem();

  // ---- Look
  void SetFlipped(bool flipped);
  // +1 faces right, -1 left (the skeleton's x scale); 1 without a skeleton.
  void SetDirection(int32_t direction);
  int32_t GetDirection() const;
  // Faces the target.
  void UpdateDirection();
  // Remembers the skin and applies it; an empty name is ignored.
  void SetSkin(const std::string& skinName);
  void SetSkeletonColor(engine::Color color);

  // ---- Skills
  SkillEntity* GetSkillEntity() const { return _skillEntity.get(); }
  // The value of an equipped pet of data; 0 when it is not equipped.
  static float EqPetValue(const MNData* data, int32_t id);
  bool IsSkillPlaying() const;
  void OnSkill(eSkillType type);
  // False without a caster or while frozen.
  bool CheckSkill(eSkillType type, const SpecSkillMetaData* row);

  eTeamType GetTeamType() const { return _teamType; }
  eUnitType GetUnitType() const { return _unitType; }
  eState GetState() const { return _curState; }
  bool IsStun() const { return _curState == eState::Stun; }
  // World position of the unit (its foot point).
  engine::Vector3 GetPosition() const;
  // The position plus the body circle's offset in x and y; the plain position without a body circle.
  engine::Vector3 GetCenterPosition() const;
  // World and local position of the HP bar; the unit's own position (zero) without a bar.
  engine::Vector3 GetHpBarPosition() const;
  engine::Vector3 GetHpBarLocalPosition() const;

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

 private:
  friend class MNEntity;
  // Which registry lists the unit is in, kept by that registry (its instance id).
  struct RegistryMarks {
    int registry = 0;
    uint8_t lists = 0;
  };
  RegistryMarks registryMarks_;

  void BindAnimationHandlers();
  engine::SkeletonAnimation* Skeleton() const;

  // Tween ids, built once per unit so the steps never build texts.
  std::string introTweenId_;
  std::string colorTweenId_;
  // The hit flash running now, if any: asked in O(1) on every hit, where a query by id scans every tween.
  engine::tween::Sequence flash_;
  bool handlersBound_ = false;
};
