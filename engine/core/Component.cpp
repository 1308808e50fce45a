/*
 * Turns changes of a component's state into its lifecycle hooks, and passes routines and timed
 * calls on to their systems with the component as owner. The flags awoken_, enableCalled_ and
 * destroying_ decide whether a hook may run, so hooks should be reached through the Run methods
 * and not called directly.
 */
#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/routine/RoutineSystem.h"
#include "engine/routine/TimedCalls.h"

namespace engine {

Component::Component() = default;
Component::~Component() = default;

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

const std::string& Component::name() const {
  // The function returns a reference, so the name of an ownerless component needs storage that
  // outlives the call.
  static const std::string empty;
  return owner_ ? owner_->name() : empty;
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  enabled_ = value;
  // Before Awake, or once destruction has begun, just the flag changes and no hook runs.
  if (!owner_ || !awoken_ || destroying_) return;
  if (value) {
    if (owner_->activeInHierarchy()) RunEnable();
  } else {
    RunDisable();
  }
}

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (destroying_) return {};
  return Engine::Require().System<RoutineSystem>().Start(this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
  // Stopping and cancelling use FindSystem and do nothing if the system is absent, since nothing
  // can then be pending.
  if (auto* s = Engine::Require().FindSystem<RoutineSystem>()) s->Stop(handle, this);
}

void Component::StopAllRoutines() {
  if (auto* s = Engine::Require().FindSystem<RoutineSystem>()) s->StopAll(this);
}

void Component::Invoke(std::string key, std::function<void()> fn, float delay) {
  if (destroying_) return;
  Engine::Require().System<TimedCallSystem>().Invoke(this, std::move(key), std::move(fn), delay);
}

void Component::CancelInvoke(std::string_view key) {
  if (auto* s = Engine::Require().FindSystem<TimedCallSystem>()) s->Cancel(this, key);
}

void Component::CancelInvoke() {
  if (auto* s = Engine::Require().FindSystem<TimedCallSystem>()) s->CancelAll(this);
}

bool Component::IsInvoking(std::string_view key) const {
  auto* s = Engine::Require().FindSystem<TimedCallSystem>();
  return s && s->IsPending(this, key);
}

bool Component::IsInvoking() const {
  auto* s = Engine::Require().FindSystem<TimedCallSystem>();
  return s && s->IsPending(this);
}

void Component::RunAwake() {
  if (awoken_) return;
  // Set before the call, so that an activation from within Awake cannot run it twice.
  awoken_ = true;
  Awake();
}

void Component::RunEnable() {
  if (enableCalled_ || destroying_) return;
  // Set before OnEnable, so a component that disables itself in there still gets its OnDisable.
  enableCalled_ = true;
  OnEnable();
}

void Component::RunDisable() {
  // Skips components that were not enabled, which keeps OnEnable and OnDisable strictly paired.
  if (!enableCalled_) return;
  enableCalled_ = false;
  OnDisable();
}

}  // namespace engine
