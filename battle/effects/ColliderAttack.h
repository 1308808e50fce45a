#pragma once
// The pooled area attack "ColliderAttack": hits every opponent of its owner inside a circle, once after
// 0.05 s (and returns itself to the pool) or continuously until its user returns it.
#include <functional>
#include <string>

#include "battle/units/HitInfo.h"
#include "engine/core/Component.h"

class Entity;

class ColliderAttack : public engine::Component {
 public:
  // Kills and hits that did not kill.
  using KillCount = std::function<void(int, int)>;

  // Arms the object and activates it. duration -1: each unit is hit once. The attack keeps its own copy
  // of the hit, and each target gets a copy of that.
  void Attack(Entity* entity, float collSize, const HitInfo& attackHitInfo, bool update, KillCount callBackKillCount,
              float duration, std::string hitFxName, float fxScale) {
    // pending: the area attack (circle, one-shot and continuous forms, kill counts)
    _attackHitInfo.CopyData(attackHitInfo);
    (void)entity, (void)collSize, (void)update, (void)callBackKillCount, (void)duration, (void)hitFxName, (void)fxScale;
  }

  HitInfo _attackHitInfo;
};
