/*
 * Applies one stored hit to the units that an attack circle lists. Attack resets what the last use
 * left, activates the object and binds the circle; then either a timer runs Resolve once or Update
 * runs UpdateAttack each frame. Both go through HitNewcomers, which skips the ids in hit_. With a
 * re-hit interval, the ids of one pass are kept in a batch slot until a timer takes them out of
 * hit_ again.
 */
#include "battle/effects/ColliderAttack.h"

#include <algorithm>

#include "battle/units/AtkColl.h"
#include "battle/units/Entity.h"
#include "engine/core/Debug.h"
#include "engine/core/SceneObject.h"
#include "engine/tween/Tween.h"
#include "framework/MNObjectPool.h"
#include "framework/MNPoolUse.h"
#include "framework/MNSound.h"
#include "framework/Util.h"

namespace {

constexpr std::string_view kBlowHit = "FX_AssassinBlowHit";
constexpr std::string_view kBlowHitSound = "kv_sfx_ingame_ultraskill_slash_1";

}  // namespace

void ColliderAttack::Awake() {
  _selfObject = gameObject();
  if (!_atkColl) _atkColl = GetComponent<AtkColl>();
}

// The pool's use number fills the high 32 bits and the arming count the low 32, so a change in
// either gives another key. The cast must come before the shift, as a 32-bit value cannot be
// shifted by 32.
uint64_t ColliderAttack::UseKey() const { return (static_cast<uint64_t>(MNPoolUse::Of(gameObject())) << 32) | arms_; }

void ColliderAttack::Attack(Entity* entity, float collSize, const HitInfo& attackHitInfo, bool update,
                            KillCount callBackKillCount, float duration, std::string hitFxName, float fxScale) {
  _duration = duration;
  _callBackKillCount = std::move(callBackKillCount);
  _killCount = 0;
  _notKillCount = 0;
  _update = update;
  _attackHitInfo.CopyData(attackHitInfo);
  hit_.Clear();
  // Timers of an earlier use find another use key and leave their slots alone.
  freeBatches_.clear();
  // All slots are free again. They are pushed from high to low because TakeBatch pops from the
  // back: three slots go in as 2, 1, 0 and slot 0 is handed out first.
  for (size_t i = batches_.size(); i > 0; --i) freeBatches_.push_back(i - 1);
  // Must come before UseKey is read for the timer below, or that timer would carry the old key.
  ++arms_;

  gameObject()->SetActive(true);
  _entity = entity;
  if (!_atkColl) _atkColl = GetComponent<AtkColl>();
  if (AtkColl* atk = _atkColl.get()) {
    atk->Init(entity);
    atk->SetCollSize(collSize);
  } else {
    Debug::LogError("ColliderAttack " + gameObject()->name() + " has no attack circle: it hits nothing");
  }
  _fxScale = fxScale;
  _hitFxName = std::move(hitFxName);

  if (!update) {
    engine::Ref<ColliderAttack> self = this;
    const uint64_t use = UseKey();
    engine::tween::NewSequence().SetTarget(this).AppendInterval(kResolveDelay).AppendCallback([self, use] {
      if (ColliderAttack* attack = self.get(); attack && attack->UseKey() == use) attack->Resolve();
    });
  }
}

bool ColliderAttack::IsHit(const Entity* entity) const { return hit_.Contains(entity->GetInstanceID()); }

void ColliderAttack::ShowHitFx(Entity* entity) const {
  kelvaris::Util::StartFX(entity->GetCenterPosition(), _hitFxName, _fxScale, entity->GetDirection(), nullptr);
}

template <class OnHit>
void ColliderAttack::HitNewcomers(OnHit onHit) {
  // Over a snapshot: the hits may change the circle's list (a kill ends a body's circle).
  const AtkColl* atk = _atkColl.get();
  // Without a circle the pass is empty, so a one-shot still reports 0 and 0 and goes back.
  if (atk) {
    snapshot_.assign(atk->GetEntityList().begin(), atk->GetEntityList().end());
  } else {
    snapshot_.clear();
  }
  for (const engine::Ref<Entity>& ref : snapshot_) {
    Entity* unit = ref.get();
    // The id goes into hit_ right after the hit, so a unit listed twice is hit once per pass.
    if (!unit || IsHit(unit)) continue;
    // Each unit its own copy: what one unit's intake does to the damage never reaches another.
    HitInfo hit;
    hit.CopyData(_attackHitInfo);
    const int id = unit->GetInstanceID();
    const bool killed = unit->BeHit(hit);
    hit_.Insert(id);
    onHit(unit, id, killed);
  }
}

void ColliderAttack::Resolve() {
  HitNewcomers([this](Entity* unit, int, bool killed) {
    if (killed) {
      ++_killCount;
      return;
    }
    if (!_hitFxName.empty()) ShowHitFx(unit);
    ++_notKillCount;
  });
  if (_callBackKillCount) {
    // Runs from a local copy, so the running function stays alive even if the callback causes the
    // member to be assigned again.
    const KillCount report = _callBackKillCount;
    report(_killCount, _notKillCount);
  }
  engine::SceneObject* self = gameObject();
  MNObjectPool* pool = MNObjectPool::instance.get();
  // With no pool, or one that does not take the object, it is at least switched off.
  if (!pool || !pool->PushToPool(kPoolName, self)) self->SetActive(false);
}

void ColliderAttack::Update() {
  if (_update) UpdateAttack();
}

void ColliderAttack::UpdateAttack() {
  // Checked again because this method is public and can be called without going through Update.
  if (!_update || !gameObject()->activeInHierarchy()) return;
  // -1 is a marker compared exactly; any other duration, 0 included, starts re-hit timers.
  const bool reHit = _duration != -1.0f;
  // The 0 is a placeholder: without re-hits, no batch is touched.
  const size_t slot = reHit ? TakeBatch() : 0;
  HitNewcomers([this, reHit, slot](Entity* unit, int id, bool) {
    // Shown on every unit hit, killed or not.
    if (!_hitFxName.empty()) {
      if (_hitFxName == kBlowHit) {
        if (MNSound* sound = MNSound::ins.get()) sound->PlaySound(kBlowHitSound, 1.0f);
      }
      ShowHitFx(unit);
    }
    if (reHit) batches_[slot].push_back(id);
  });
  if (!reHit) return;
  // A pass that hit nobody hands its slot straight back, so idle frames start no timers.
  if (batches_[slot].empty()) {
    freeBatches_.push_back(slot);
  } else {
    ScheduleReHit(slot);
  }
}

size_t ColliderAttack::TakeBatch() {
  if (freeBatches_.empty()) {
    batches_.emplace_back();
    return batches_.size() - 1;
  }
  const size_t slot = freeBatches_.back();
  freeBatches_.pop_back();
  batches_[slot].clear();
  return slot;
}

void ColliderAttack::ScheduleReHit(size_t slot) {
  engine::Ref<ColliderAttack> self = this;
  const uint64_t use = UseKey();
  // Captures the slot's index, not a reference: batches_ may grow while the timer waits, which
  // would move its elements.
  engine::tween::NewSequence().SetTarget(this).AppendInterval(_duration).AppendCallback([self, use, slot] {
    ColliderAttack* attack = self.get();
    // A timer made for an earlier use never touches this one's hits.
    if (!attack || attack->UseKey() != use) return;
    // This just lifts the block. The unit is hit again in the next pass, if the circle still lists
    // it.
    for (int id : attack->batches_[slot]) attack->hit_.Erase(id);
    attack->batches_[slot].clear();
    attack->freeBatches_.push_back(slot);
  });
}
