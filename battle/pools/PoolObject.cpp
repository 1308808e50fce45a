/*
 * Awake subscribes to the particle systems on the object, and a stop leads through ReturnObject to
 * the manager, which finds the pool by poolName.
 */
#include "battle/pools/PoolObject.h"

#include "battle/pools/ObjectPoolManager.h"
#include "engine/core/SceneObject.h"
#include "engine/render/ParticleSystem.h"

namespace ObjectPool {

void PoolObject::ReturnObject() {
  if (auto manager = ObjectPoolManager::Instance()) manager->ReturnObjectToPool(gameObject());
}

void PoolObject::OnParticleSystemStopped() { ReturnObject(); }

void PoolObject::Awake() {
  std::vector<engine::render::ParticleSystem*> systems;
  gameObject()->GetComponents(systems);
  for (engine::render::ParticleSystem* system : systems) {
    listened_.push_back({system, system->onStopped.Add([this] { OnParticleSystemStopped(); })});
  }
}

void PoolObject::OnDestroy() {
  for (const Listened& l : listened_) {
    // The handlers capture this, so they must be removed before the component goes; a system
    // already destroyed is skipped.
    if (engine::render::ParticleSystem* system = l.system.get()) system->onStopped.Remove(l.handle);
  }
  listened_.clear();
}

}  // namespace ObjectPool
