#pragma once
// The pooled area attack "ColliderAttack": an attack circle (AtkColl) bound to the attacking unit, so it
// sees the opposing bodies that unit's own circle would, and a hit template applied to each of them, each
// unit getting its own copy.
//  - One-shot form: 0.05 s after arming it hits every listed unit once, reports (kills, survivors) and goes
//    back to the pool.
//  - Continuous form: every frame it hits each listed unit not hit yet; with a re-hit interval (not -1)
//    a unit may be hit again that long after its last hit. It stays until its user returns it.
// Delayed steps carry the use they were made for (the pool's use generation and the arming), so one from
// an earlier use never touches a later one.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "battle/units/HitInfo.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/IdSet.h"

namespace engine {
class SceneObject;
}
class AtkColl;
class Entity;

class ColliderAttack : public engine::Component {
 public:
  static constexpr std::string_view kPoolName = "ColliderAttack";
  static constexpr float kResolveDelay = 0.05f;

  // Kills and hits that did not kill.
  using KillCount = std::function<void(int, int)>;

  // Arms the object and activates it. duration -1: each unit is hit once. The attack keeps its own copy
  // of the hit, and each target gets a copy of that.
  void Attack(Entity* entity, float collSize, const HitInfo& attackHitInfo, bool update, KillCount callBackKillCount,
              float duration, std::string hitFxName, float fxScale);
  // The continuous step; the engine runs it every frame while the object is active.
  void UpdateAttack();

  engine::Ref<Entity> _entity;
  engine::Ref<AtkColl> _atkColl;
  engine::Ref<engine::SceneObject> _selfObject;
  bool _update = false;
  float _duration = -1.0f;
  HitInfo _attackHitInfo;
  KillCount _callBackKillCount;
  int32_t _killCount = 0;
  int32_t _notKillCount = 0;
  std::string _hitFxName;
  float _fxScale = 1.0f;

 protected:
  void Awake() override;
  void Update() override;

 private:
  uint64_t UseKey() const;
  void Resolve();
  bool IsHit(const Entity* entity) const;
  void ShowHitFx(Entity* entity) const;
  // Hits every listed unit this use has not hit yet with its own copy of the hit, lists it as hit, then
  // calls onHit(unit, its instance id, killed).
  template <class OnHit>
  void HitNewcomers(OnHit onHit);
  // The units of batch `slot` (hit in one pass) may be hit again _duration from now: one timer for them all.
  void ScheduleReHit(size_t slot);
  size_t TakeBatch();

  uint32_t arms_ = 0;
  std::vector<engine::Ref<Entity>> snapshot_;  // reused every pass
  IdSet hit_;                                  // instance ids hit by this use and not due again yet
  // Ids hit in one pass and due again together, by slot; slots are reused once their timer has run.
  std::vector<std::vector<int>> batches_;
  std::vector<size_t> freeBatches_;
};
