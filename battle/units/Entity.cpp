/*
 * Runs a battle unit from creation to removal. Awake finds the parts of the template, OnEnable
 * refills the stats, registers the unit and hands it to MNUpdate, and UpdateEntity then picks a
 * target and chooses between idling, attacking and walking. Hits are not dealt by that step: it
 * only starts the attack animation, whose events come back through Event and call Attack. Death
 * starts the last animation, and EndAnimation pools, hides or revives the unit when it completes.
 * The steps share _curState, _target and the HP in _stats, and SetAnimation guards the changes of
 * state, so it has to run after the HP is refilled.
 */
#include "battle/units/Entity.h"

#include <string>

#include "battle/skills/SkillEntity.h"
#include "battle/units/AtkColl.h"
#include "battle/units/CCEntity.h"
#include "battle/units/HeroEntity.h"
#include "battle/units/HitColl.h"
#include "battle/units/HitInfo.h"
#include "battle/units/HpBar.h"
#include "battle/units/MNEntity.h"
#include "data/player/MNData.h"
#include "data/player/SSPetData.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/TrackEntry.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/num/Num.h"
#include "engine/render/MeshRenderer.h"
#include "engine/text/EnumNames.h"
#include "engine/tween/Tween.h"
#include "flow/MNGame.h"
#include "flow/MNUpdate.h"
#include "framework/LocalPrefsEx.h"
#include "framework/MNMonsterPool.h"
#include "framework/MNRes.h"
#include "framework/MNSound.h"

namespace {

constexpr std::string_view kIntroEnd = "INTRO_MOTION_END";
constexpr std::string_view kDownWave = "DOWN_WAVE";
constexpr float kIntroDelay = 0.23f;
constexpr float kIntroFade = 0.5f;
constexpr float kFlashStep = 0.1f;
// The preference key in EndAnimation spells out the same number, so the two must change together.
constexpr int32_t kRevivePet = 18;

void PlayEffect(std::string_view name) {
  if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(name, 1.0f);
}

void ShowObject(const engine::Component* part, bool show) {
  if (part) part->gameObject()->SetActive(show);
}

}  // namespace

// ---- The unit's own steps

void Entity::SetHeroSkeleton(int32_t idx) {
  engine::SkeletonAnimation* sk = Skeleton();
  if (!sk) return;
  // The index is stored even when no skeleton data is found; the rebuild below then runs on the
  // data already set.
  _heroIdx = idx;
  std::shared_ptr<const engine::SkeletonData> data;
  if (MNRes* res = MNRes::ins.get()) data = res->GetHeroSkeleton(idx);
  if (data) {
    sk->SetSkeletonData(std::move(data));
  } else {
    Debug::LogWarning("Entity " + gameObject()->name() + ": no skeleton for hero " + std::to_string(idx));
  }
  // Must be set before Initialize, which builds the skeleton with this skin.
  sk->initialSkinName = idx == 0 ? "03" : "01";
  sk->Clear();
  sk->Initialize(true);
  // The new skeleton has a fresh animation state: bind again.
  handlersBound_ = false;
  BindAnimationHandlers();
  SetAnimation(eState::Move, true);
}

void Entity::Awake() {
  _transform = transform();
  // The instance id keeps the tween ids apart, so killing the intro fade in SetCopy stops this
  // unit's fade and not that of its neighbours.
  const std::string id = std::to_string(GetInstanceID());
  introTweenId_ = "INTRO_COLOR_FADE" + id;
  colorTweenId_ = "SKELETON_COLOR" + id;

  engine::SceneObject* self = gameObject();
  if (engine::SceneObject* child = self->FindChild("HpBar")) _hpBar = child->GetComponent<HpBar>();
  if (engine::SceneObject* child = self->FindChild("Skeleton")) {
    skeleton = child->GetComponent<engine::SkeletonAnimation>();
    if (skeleton) {
      _block.emplace();
      _meshRenderer = child->GetComponent<engine::render::MeshRenderer>();
    }
  }
  if (engine::SceneObject* child = self->FindChild("AtkColl")) _atkColl = child->GetComponent<AtkColl>();
  if (engine::SceneObject* child = self->FindChild("HitColl")) _hitColl = child->GetComponent<HitColl>();

  if (AtkColl* atk = _atkColl.get()) {
    // Subscribed at creation and not in OnEnable, which runs again each time the unit is reused
    // and would add the handlers once more.
    atk->OnRangeEnter.Add([this](Entity* e) { OnAtkCollTriggerEnter(e); });
    atk->OnRangeExit.Add([this](Entity* e) { OnAtkCollTriggerExit(e); });
  } else {
    // Every step that reads the circle treats it as empty: the unit finds nothing in range and never
    // attacks, but it still registers and steps.
    Debug::LogWarning("Entity " + self->name() + ": the template has no AtkColl");
  }

  // A template may lack either helper. It is added here so that OnEnable can initialise both.
  _ccEntity = GetComponent<CCEntity>();
  if (!_ccEntity) _ccEntity = self->AddComponent<CCEntity>();
  _skillEntity = GetComponent<SkillEntity>();
  if (!_skillEntity) _skillEntity = self->AddComponent<SkillEntity>();
}

void Entity::Start() { BindAnimationHandlers(); }

void Entity::BindAnimationHandlers() {
  engine::SkeletonAnimation* sk = Skeleton();
  engine::AnimationState* state = sk ? sk->state() : nullptr;
  // Start and SetHeroSkeleton both lead here, in either order. Without the flag a second binding
  // would run Attack twice for one "Attack_Start". With no state yet the flag stays false, so a
  // later call can still bind.
  if (!state || handlersBound_) return;
  handlersBound_ = true;
  state->onEvent.Add([this](engine::TrackEntry& entry, const engine::AnimationEvent& e) { Event(entry, e); });
  state->onComplete.Add([this](engine::TrackEntry& entry) { EndAnimation(entry); });
}

void Entity::OnEnable() {
  _introMotionEnd = false;
  // A Skill unit is given no registry here; the null checks in AddEntityManager and
  // UpdateTargetCheck then skip that work.
  if (_unitType != eUnitType::Skill) _entityManager = MNEntity::ins.get();
  // Has to come before SetAnimation below, which refuses Idle while HP is 0, as it is for a unit
  // coming back after its death.
  _stats.ResetData(*this);
  if (AtkColl* atk = _atkColl.get()) atk->Init(this);
  // A clone's body stays hidden, as SetCopy left it.
  if (!_isCopy) ShowObject(_hitColl.get(), true);
  // A body enabled before its unit existed (a template built in code) binds now.
  if (HitColl* body = _hitColl.get()) body->GetEntity();
  if (HpBar* bar = _hpBar.get()) bar->Init(this);
  if (CCEntity* cc = _ccEntity.get()) cc->Init(this);
  if (SkillEntity* caster = _skillEntity.get()) caster->Init(this);
  SetAnimation(eState::Idle, true);
  AddEntityManager();
  UpdateTargetCheck();
  OnIntroMotion();
  SetSkin(_skinName);
  RefreshHpBar();
  if (MNUpdate* driver = MNUpdate::ins.get()) driver->PushEntity(this);
  OnEnableJopSystem();
}

void Entity::OnDisable() {
  OnDisableJopSystem();
  if (MNUpdate* driver = MNUpdate::ins.get()) driver->PopEntity(this);
}

void Entity::UpdateEntity() {
  // UpdateEntity leaves the target and the animation alone while the unit is frozen, stunned, dead
  // or still in its intro.
  if (_curState == eState::Freeze || !_introMotionEnd) return;
  if (IsDeath() || _curState == eState::Stun) return;
  UpdateTargetCheck();
  if (!_target) {
    // Losing the target also cuts a running attack animation short, because Idle replaces it at
    // once.
    SetAnimation(eState::Idle, true);
  } else if (UpdateAttackCheck()) {
    // Asking for Attack on every frame does not restart the swing, since SetAnimation ignores the
    // current state. AttackEnd returns the unit to Idle, and the next step can then start a new
    // swing.
    SetAnimation(eState::Attack, true);
  } else {
    // When the target leaves the circle in the middle of a swing, UpdateMove waits until the
    // Attack state has ended.
    UpdateMove();
  }
}

void Entity::OnIntroMotion() {
  // For these two types _introMotionEnd is left false, so the base UpdateEntity returns early for
  // them.
  if (_unitType == eUnitType::Skill || _unitType == eUnitType::EndPos) return;
  // A clone skips the fade because it would overwrite the dark tint from SetCopy.
  if (!_isCopy && Skeleton()) {
    SetSkeletonColor(engine::Color(1, 1, 1, 0));
    engine::tween::To<engine::Color>(
        this, [this] { return Skeleton() ? Skeleton()->color() : engine::Color::white(); },
        [this](engine::Color c) { SetSkeletonColor(c); }, engine::Color::white(), kIntroFade)
        .SetId(introTweenId_);
  }
  // The unit acts while its fade-in still runs. A new enable replaces a call still pending.
  Invoke(
      std::string(kIntroEnd), [this] { _introMotionEnd = true; }, kIntroDelay);
}

void Entity::EndAnimation(engine::TrackEntry& trackEntry) {
  // Completions of other animations arrive here too, including each round of a looped one.
  if (trackEntry.name() != "Death") return;
  engine::SceneObject* self = gameObject();
  if (_teamType == eTeamType::Enemy) {
    if (MNMonsterPool* pool = MNMonsterPool::instance.get()) pool->PushToPool(self->name(), self);
    return;
  }
  // Hidden before the revive check, so that SetActive(true) below is a real change and runs
  // OnEnable again.
  self->SetActive(false);
  MNData* data = GetData();
  if (MNData::PetPtr pet = data ? data->GetEqPetData(kRevivePet) : nullptr) {
    const int32_t value = engine::num::ToInt32(pet->GetPetValue());
    // The pet's value is also the default, so a missing entry counts as ready. With a value of 5,
    // the first death reads 5, revives the unit and stores 0; the next death reads 0 and goes on
    // to the down wave, unless the stored number has reached 5 by then.
    if (LocalPrefsEx::getInt("PET_SKILL_COOL_18", value) >= value) {
      LocalPrefsEx::setInt("PET_SKILL_COOL_18", 0);
      // Shown again: the enable step refills HP and starts the unit over.
      self->SetActive(true);
      if (auto* hero = dynamic_cast<HeroEntity*>(this)) hero->ShowPetSkillFx(kRevivePet);
      return;
    }
  }
  // MNGame is looked up when the call fires, a second later, so nothing happens if it is gone by
  // then.
  Invoke(
      std::string(kDownWave),
      [] {
        if (MNGame* game = MNGame::ins.get()) game->OnDownWave();
      },
      1.0f);
}

void Entity::Death() {
  if (!_deathSound.empty()) PlayEffect(_deathSound);
  // An AI unit stays in its registry after death.
  if (_teamType != eTeamType::AI) RemoveEntityManager();
  ShowObject(_hitColl.get(), false);
  ShowObject(_atkColl.get(), false);
  ShowObject(_hpBar.get(), false);
  // Not looped, so that EndAnimation gets a single completion for this death.
  SetAnimation(eState::Death, false);
}

void Entity::Attack() {
  Entity* target = _target.get();
  // The target was in range when the swing began but may have died or walked off before this
  // event. The swing then deals no damage, though its sounds still play.
  if (target && !target->IsDeath() && _atkColl && _atkColl->IsContainsEntity(target)) {
    HitInfo hit = GetHitInfo();
    target->BeHit(hit);
  }
  if (_unitType == eUnitType::Hero) PlayEffect("HeroAttack");
  if (_unitType == eUnitType::Boss) PlayEffect("kv_sfx_ingame_boss_swing");
  if (!_attackSound.empty()) PlayEffect(_attackSound);
}

void Entity::SkillEnd() {}

void Entity::SkillStart() {}

void Entity::AttackEnd() { SetAnimation(eState::Idle, true); }

void Entity::Event(engine::TrackEntry& trackEntry, const engine::AnimationEvent& e) {
  (void)trackEntry;
  if (e.name == "Skill_Start") SkillStart();
  if (e.name == "Skill_End") SkillEnd();
  if (e.name == "AniEnd_Attack") AttackEnd();
  if (e.name == "Attack_Start") Attack();
}

void Entity::BeHitEffect() {
  // Hits that land during a flash do not restart it, so rapid hits cannot hold the unit white.
  if (!Skeleton() || (flash_.IsActive() && !flash_.IsComplete())) return;
  // The start value is always opaque white, so each leg begins at alpha 1: the first runs from 1
  // to 0.7, the second from 1 to 0. Together they take 0.2 s and leave the fill phase at 0.
  auto step = [this](float alpha) {
    return engine::tween::To<engine::Color>([] { return engine::Color::white(); },
                                            [this](engine::Color c) { SetSkeletonColorShader(c); },
                                            engine::Color(1, 1, 1, alpha), kFlashStep);
  };
  flash_ = engine::tween::NewSequence();
  flash_.SetId(colorTweenId_).SetTarget(this).Append(step(0.7f)).Append(step(0.0f));
}

void Entity::SetSkeletonColorShader(engine::Color color, engine::SkeletonAnimation* sk) {
  if (!_meshRenderer || !_block) return;
  if (!sk) sk = Skeleton();
  if (!sk) return;
  // A skeleton passed in is drawn through its own renderer, but the values still go through this
  // unit's _block.
  auto* renderer = sk->GetComponent<engine::render::MeshRenderer>();
  if (!renderer) return;
  _block->SetColor("_FillColor", color);
  renderer->SetPropertyBlock(*_block);
  // The colour's alpha doubles as the fill strength: a colour of (1, 1, 1, 0.7) sets the phase to
  // 0.7.
  _block->SetFloat("_FillPhase", color.a);
  renderer->SetPropertyBlock(*_block);
}

MNData* Entity::GetData() const { return MNData::ins.get(); }

// ---- State and animation

void Entity::SetAnimation(eState state, bool loop, bool force, bool unfreeze) {
  if (_curState == eState::Freeze && !unfreeze) return;
  engine::SkeletonAnimation* sk = Skeleton();
  if (!sk || !sk->valid()) return;
  if (IsDeath() && state != eState::Death) return;
  if (_curState == eState::Stun && !force && state != eState::Death) return;
  // Lets callers ask for the same state on every frame without restarting its animation.
  if (!sk->state() || state == _curState) return;

  std::string_view name;
  if (state == eState::Attack) {
    UpdateDirection();
    // The state is Attack whichever animation _baseAttackState names, so checks on _curState hold
    // for all attack animations.
    _curState = eState::Attack;
    name = _baseAttackState != eState::None ? engine::text::EnumName(_baseAttackState) : "Attack";
  } else {
    _curState = state;
    name = engine::text::EnumName(state);
  }
  const auto& data = sk->skeletonData();
  // Only the animation falls back to Idle; _curState keeps the requested state.
  if (!data || !data->FindAnimation(name)) name = "Idle";
  sk->SetAnimation(0, name, loop);

  if (state == eState::Attack) {
    // Hits and the end of a swing come from animation events, so a time scale of 1.5 also makes
    // the unit strike 1.5 times as often. The speed is read when the state changes, not during it.
    sk->timeScale = GetAtkSpeed();
  } else if (state == eState::Move) {
    // Each point of speed above the base adds 5 percent to the tempo: base 3 and effective 5 give
    // 1 + 2 * 0.05 = 1.1.
    sk->timeScale = 1.0f + (GetMoveSpeed() - _stats._moveSpeed) * 0.05f;
  } else {
    sk->timeScale = _stats._idleAniSpeed;
  }
}

// Because force is passed too, calling this on a stunned unit ends the stun. A dead unit is still
// refused.
void Entity::UnFreeze() { SetAnimation(eState::Idle, true, true, true); }

// ---- Targeting and walking

void Entity::UpdateTargetCheck() {
  Entity* target = _target.get();
  // The end marker is dropped at each check, so the searches below run again and can find an
  // opponent instead.
  if (target && target->_unitType == eUnitType::EndPos) {
    _target = nullptr;
    target = nullptr;
  }
  if (target && (target->IsDeath() || !target->gameObject()->activeInHierarchy())) {
    // Taken off the circle's list as well, so that the search in the circle below does not offer
    // it again.
    if (AtkColl* atk = _atkColl.get()) atk->PopEntity(target);
    _target = nullptr;
    target = nullptr;
  }
  IEntityManagement* registry = _entityManager.get();
  // A walking unit always heads for the nearest opponent.
  if (_curState == eState::Move && !_isCopy && target && registry) _target = registry->IGetNearTarget(this);
  // Tests the member and not the local, which is stale here: the registry may just have answered
  // with another unit or with null.
  if (_target) return;
  if (!_isCopy) {
    _target = GetAtkCollNearTarget();
    if (_target) return;
  }
  if (!registry) return;
  // A clone picks at random and is left out of the nearest-opponent refresh above, so it keeps its
  // target until that one dies or is deactivated.
  if (_isCopy) {
    if (MNEntity* entities = MNEntity::ins.get()) _target = entities->GetRandomEnemy(this, _orignEntity.get());
  } else {
    _target = registry->IGetNearTarget(this);
  }
}

bool Entity::UpdateAttackCheck() const {
  const Entity* target = _target.get();
  const AtkColl* atk = _atkColl.get();
  return target && atk && atk->IsContainsEntity(target);
}

void Entity::UpdateMove() {
  Entity* target = _target.get();
  if (!target || _curState == eState::Attack || target->IsDeath()) return;
  SetAnimation(eState::Move, true);
  UpdateDirection();
  // Exactly 100 still walks.
  if (_stats._addMoveSpeed > 100.0f) {
    // A dash: straight onto the target.
    transform()->SetPosition(target->GetPosition());
  } else {
    UpdateTsJopSystem();
  }
}

Entity* Entity::GetAtkCollNearTarget() const {
  const AtkColl* atk = _atkColl.get();
  if (!atk || IsDeath()) return nullptr;
  return atk->GetNearTarget(this);
}

void Entity::AddEntityManager() {
  if (_isCopy) return;
  if (IEntityManagement* registry = _entityManager.get()) registry->ICreate(this);
}

void Entity::RemoveEntityManager() {
  if (_unitType == eUnitType::Skill) return;
  if (IEntityManagement* registry = _entityManager.get()) registry->IRemove(this);
}

void Entity::RemoveEntity(bool removeManager) {
  // Units that still hold this one as their target see it as dead and let go of it at their next
  // UpdateTargetCheck.
  _stats._hp = 0;
  if (removeManager) RemoveEntityManager();
  engine::SceneObject* self = gameObject();
  if (_teamType == eTeamType::Enemy) {
    if (MNMonsterPool* pool = MNMonsterPool::instance.get()) pool->PushToPool(self->name(), self);
    return;
  }
  // Must run before the object is destroyed, while the caster can still reach what it spawned.
  if (SkillEntity* caster = _skillEntity.get()) caster->RemoveAllSpawnedSkill();
  engine::Object::Destroy(self);
}

void Entity::SetCopy(bool isCopy, float percent, Entity* orignEntity) {
  _isCopy = isCopy;
  // Only the flag and the tint are reset here; the body shows again at the next enable.
  if (!isCopy) {
    SetSkeletonColor(engine::Color::white());
    return;
  }
  _orignEntity = orignEntity;
  // Cleared so that the next check chooses by the clone's rule.
  _target = nullptr;
  ShowObject(_hitColl.get(), false);
  _copyDamagePer = percent;
  _autoSkill = false;
  // A fade still running would go on writing colours and end at white, wiping out the tint set
  // below.
  engine::tween::Kill(introTweenId_);
  SetSkeletonColor(engine::Color(0, 0, 0, 0.5f));
}

void Entity::SetAtkColl(Entity* entity) {
  if (AtkColl* atk = _atkColl.get()) atk->Init(entity);
}

void Entity::OnAtkCollTriggerEnter(Entity* entity) { (void)entity; }

void Entity::OnAtkCollTriggerExit(Entity* entity) { (void)entity; }

void Entity::OnEnableJopSystem() {
  // Emptied first, so the array holds this one transform however often the unit is enabled.
  _tsAccessArray.Dispose();
  _tsAccessArray.Add(transform());
  const Entity* target = _target.get();
  _tsJob._deltaTime = engine::Time::deltaTime();
  _tsJob._moveSpeed = GetMoveSpeed();
  _tsJob._targetPos = target ? target->GetPosition() : engine::Vector3::zero();
}

void Entity::UpdateTsJopSystem() {
  const Entity* target = _target.get();
  // All three inputs are refreshed before each step, since the target moves and the speed can
  // change between frames.
  _tsJob._deltaTime = engine::Time::deltaTime();
  _tsJob._moveSpeed = GetMoveSpeed();
  _tsJob._targetPos = target ? target->GetPosition() : engine::Vector3::zero();
  _tsJobHandle = engine::ScheduleTransformJob(_tsJob, _tsAccessArray);
  // Waiting here means the new position is in place for whatever runs next in this frame, and no
  // job is still using the array when OnDisableJopSystem disposes it.
  _tsJobHandle.Complete();
}

void Entity::OnDisableJopSystem() { _tsAccessArray.Dispose(); }

// ---- Look

engine::SkeletonAnimation* Entity::Skeleton() const { return skeleton.get(); }

void Entity::SetFlipped(bool flipped) {
  if (engine::SkeletonAnimation* sk = Skeleton()) sk->SetScaleX(flipped ? -1.0f : 1.0f);
}

void Entity::SetDirection(int32_t direction) {
  if (engine::SkeletonAnimation* sk = Skeleton()) sk->SetScaleX(static_cast<float>(direction));
}

int32_t Entity::GetDirection() const {
  const engine::SkeletonAnimation* sk = Skeleton();
  return sk ? engine::num::ToInt32(sk->scaleX()) : 1;
}

void Entity::UpdateDirection() {
  const Entity* target = _target.get();
  engine::SkeletonAnimation* sk = Skeleton();
  if (!target || !sk) return;
  // With the unit at x 5 and its target at x 2 the scale is -1; at equal x the unit faces right.
  sk->SetScaleX(GetPosition().x > target->GetPosition().x ? -1.0f : 1.0f);
}

void Entity::SetSkin(const std::string& skinName) {
  if (skinName.empty()) return;
  // Kept even without a skeleton, because OnEnable passes this name in again.
  _skinName = skinName;
  engine::SkeletonAnimation* sk = Skeleton();
  if (!sk) return;
  // Serves a later Initialize, while SetSkin below changes a skeleton that is already built.
  sk->initialSkinName = skinName;
  if (sk->valid()) sk->SetSkin(skinName);
}

void Entity::SetSkeletonColor(engine::Color color) {
  if (engine::SkeletonAnimation* sk = Skeleton()) sk->SetColor(color);
}

// ---- Skills

bool Entity::IsSkillPlaying() const {
  const SkillEntity* caster = _skillEntity.get();
  return caster && caster->IsSkillPlaying();
}

void Entity::OnSkill(eSkillType type) {
  if (SkillEntity* caster = _skillEntity.get()) caster->OnSkill(type, false);
}

bool Entity::CheckSkill(eSkillType type, const SpecSkillMetaData* row) {
  SkillEntity* caster = _skillEntity.get();
  if (!caster || _curState == eState::Freeze) return false;
  return caster->CheckSkill(type, row);
}

// ---- Positions

engine::Vector3 Entity::GetPosition() const { return transform()->position(); }

engine::Vector3 Entity::GetCenterPosition() const {
  const engine::Vector3 position = GetPosition();
  const HitColl* body = _hitColl.get();
  if (!body) return position;
  const engine::Vector2 offset = body->GetCollOffset();
  // A unit at (2, 1) with a body offset of (0, 0.5) has its centre at (2, 1.5); z is unchanged.
  return engine::Vector3(position.x + offset.x, position.y + offset.y, position.z);
}

engine::Vector3 Entity::GetHpBarPosition() const {
  const HpBar* bar = _hpBar.get();
  return bar ? bar->transform()->position() : GetPosition();
}

engine::Vector3 Entity::GetHpBarLocalPosition() const {
  const HpBar* bar = _hpBar.get();
  return bar ? bar->transform()->localPosition() : engine::Vector3::zero();
}

// ---- Hiding

void Entity::SetHide(bool hide) {
  // Scaling keeps the object active, so OnDisable does not run and the unit stays registered and
  // driven while hidden. Showing it sets the scale to one, whatever it was before.
  if (engine::Transform* t = transform()) t->SetLocalScale(hide ? engine::Vector3::zero() : engine::Vector3::one());
}

bool Entity::IsHide() const {
  const engine::Transform* t = transform();
  // The exact comparison works because SetHide writes exactly zero; a scale that is merely tiny
  // does not count as hidden.
  return t && t->localScale() == engine::Vector3::zero();
}
