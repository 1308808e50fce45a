#pragma once
// A pool entry of the scene: which kind, what it copies, how many copies at start, and whether the pool
// may grow. The eleven entry classes share one shape, one per kind.
#include <cstdint>

#include "battle/pools/PoolObjectType.h"

namespace engine {
struct Prefab;
}

namespace ObjectPool {

template <PoolKind Kind>
struct PoolEntry {
  // Its member name is the pool's name.
  Kind poolType{};
  const engine::Prefab* poolTemplate = nullptr;
  // Copies made when the pool is built.
  int32_t poolSize = 0;
  // True: the pool never makes more copies.
  bool fixedSize = false;
};

using PoolInfo = PoolEntry<PoolObjectType>;
using CardPoolInfo = PoolEntry<CardPoolObjectType>;
using ProjectilePoolInfo = PoolEntry<ProjectilePoolObjectType>;
using SpecialProjectilePoolInfo = PoolEntry<SpecialProjectilePoolObjectType>;
using ExplosionPoolInfo = PoolEntry<ExplosionPoolObjectType>;
using AttachedPoolInfo = PoolEntry<AttachedPoolObjectType>;
using InstalledPoolInfo = PoolEntry<InstalledPoolObjectType>;
using SkillEffectPoolInfo = PoolEntry<SkillEffectPoolObjectType>;
using SkillEffectPartyPoolInfo = PoolEntry<SkillEffectPartyPoolObjectType>;
using UIPoolInfo = PoolEntry<UIPoolObjectType>;
using EnemyPoolInfo = PoolEntry<EnemyPoolObjectType>;

}  // namespace ObjectPool
