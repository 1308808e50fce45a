#pragma once
// The component on every copy of a typed pool: the owning pool's name and whether the copy sits in that
// pool. A copy returns itself through the manager, also when a particle system on its object stops (the
// system's stop action set to Callback).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine::render {
class ParticleSystem;
}

namespace ObjectPool {

class PoolObject : public engine::Component {
 public:
  std::string poolName;
  // True while the copy is on its pool's stack.
  bool isPooled = false;

  // Gives the copy back through ObjectPoolManager::Instance (nothing without a manager).
  virtual void ReturnObject();
  // The particle-system-stopped notification.
  virtual void OnParticleSystemStopped();

 protected:
  void Awake() override;
  void OnDestroy() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  struct Listened {
    engine::Ref<engine::render::ParticleSystem> system;
    engine::Event<>::Handle handle = 0;
  };
  std::vector<Listened> listened_;
};

}  // namespace ObjectPool
