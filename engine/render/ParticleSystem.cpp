/*
 * Runs the play, pause and stop state of particle effects and the clock behind it. The public
 * calls go through ForTree, which applies a per-system step to this system alone or to the tree
 * below it. Advance moves the clock and ends a non-looping system through the same StopSelf that
 * Stop uses, so both run the stop action.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/render/RenderSystem.h"

namespace engine::render {

template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  std::vector<ParticleSystem*> systems;
  gameObject()->GetComponentsInChildren<ParticleSystem>(systems, false);
  if (systems.empty()) systems.push_back(this);  // an inactive object still answers for itself
  // The tree is captured before fn runs, and each entry is checked again on its turn, because a
  // stop action or onStopped listener can destroy objects during the loop.
  std::vector<Ref<ParticleSystem>> refs(systems.begin(), systems.end());
  for (auto& r : refs) {
    if (ParticleSystem* p = r.get()) fn(*p);
  }
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) { p.PlaySelf(); });
}

void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior behavior) {
  ForTree(withChildren, [behavior](ParticleSystem& p) {
    if (behavior == ParticleSystemStopBehavior::StopEmittingAndClear) ++p.clearCount_;
    p.StopSelf(true);
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    if (p.playing_) p.paused_ = true;
  });
}

void ParticleSystem::Clear(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) { ++p.clearCount_; });
}

float ParticleSystem::time() const {
  float t = elapsed_ - main.startDelay;
  if (t <= 0.0f) return 0.0f;
  // With delay 1 and duration 2, 6 elapsed seconds give t = 5, which is 1 second into the third
  // cycle.
  if (main.loop && main.duration > 0.0f) return std::fmod(t, main.duration);
  return t < main.duration ? t : main.duration;
}

void ParticleSystem::PlaySelf() {
  // Resuming keeps elapsed_ and does not count as a new play.
  if (paused_) {
    paused_ = false;
    return;
  }
  if (playing_) return;
  playing_ = true;
  elapsed_ = 0.0f;
  ++playCount_;
}

void ParticleSystem::StopSelf(bool runStopAction) {
  bool was = playing_ || paused_;
  // Both flags are cleared before the action runs, so a listener may call Play again, and the
  // StopSelf in OnDisable finds nothing left to stop.
  playing_ = false;
  paused_ = false;
  if (!was || !runStopAction) return;
  switch (main.stopAction) {
    case ParticleSystemStopAction::None:
      break;
    case ParticleSystemStopAction::Disable:
      gameObject()->SetActive(false);
      break;
    case ParticleSystemStopAction::Destroy:
      Object::Destroy(gameObject());
      break;
    case ParticleSystemStopAction::Callback:
      onStopped.Invoke();
      break;
  }
}

void ParticleSystem::Advance(float scaledDt, float unscaledDt) {
  if (!playing_ || paused_) return;
  float dt = (main.useUnscaledTime ? unscaledDt : scaledDt) * main.simulationSpeed;
  // Written as a negation so that NaN is rejected along with zero and negative steps.
  if (!(dt > 0.0f)) return;
  elapsed_ += dt;
  if (!main.loop && elapsed_ >= main.startDelay + main.duration) StopSelf(true);
}

void ParticleSystem::OnEnable() {
  RenderSystem::Require().particles.Add(this);
  if (main.playOnAwake) PlaySelf();
}

void ParticleSystem::OnDisable() {
  StopSelf(false);
  if (RenderSystem* rs = RenderSystem::Find()) rs->particles.Remove(this);
}

}  // namespace engine::render
