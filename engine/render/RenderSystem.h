#pragma once
// Per-engine render state: the enabled cameras, and the particle systems and trails that advance
// once per frame in the Animation phase (after the skeletons, order 100).
#include "engine/core/Engine.h"
#include "engine/render/LiveList.h"

namespace engine::render {

class Camera;
class ParticleSystem;
class TrailRenderer;

class RenderSystem : public EngineSystem {
 public:
  static constexpr int kAdvanceOrder = 100;

  explicit RenderSystem(Engine& engine);
  static RenderSystem& Require() { return Engine::Require().System<RenderSystem>(); }
  // Without creating it (teardown paths).
  static RenderSystem* Find() {
    Engine* e = Engine::Current();
    return e ? e->FindSystem<RenderSystem>() : nullptr;
  }

  detail::LiveList<Camera> cameras;
  detail::LiveList<ParticleSystem> particles;
  detail::LiveList<TrailRenderer> trails;

 private:
  void Advance();
};

}  // namespace engine::render
