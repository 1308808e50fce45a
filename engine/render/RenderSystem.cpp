/*
 * Hooks into the Animation phase once per engine and, on each call, advances the particle systems
 * with both time steps before sampling the trails.
 */
#include "engine/render/RenderSystem.h"

#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace engine::render {

RenderSystem::RenderSystem(Engine& engine) {
  engine.AddHook(Phase::Animation, [this] { Advance(); }, kAdvanceOrder);
}

void RenderSystem::Advance() {
  float scaled = Time::deltaTime();
  float unscaled = Time::unscaledDeltaTime();
  particles.ForEach([&](ParticleSystem& p) { p.Advance(scaled, unscaled); });
  // One reading, so the trails all age against the same clock.
  double now = Time::time();
  trails.ForEach([&](TrailRenderer& t) { t.Sample(now); });
}

}  // namespace engine::render
