#pragma once
// Base of every component. The engine calls the hooks:
//  Awake      once, inside AddComponent/Instantiate when the object is active in the hierarchy,
//             else at its first activation;
//  OnEnable   after Awake and whenever the component becomes active and enabled;
//  Start      once, before the component's first Update (frame phase 3);
//  Update, LateUpdate, FixedUpdate  every frame / fixed step while active and enabled;
//  OnDisable  when it stops being active and enabled (also before OnDestroy);
//  OnDestroy  once, when destroyed (only if it was awoken);
//  OnApplicationPause / OnApplicationQuit  to awoken components of active objects.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace engine {

class SceneObject;
class Transform;
class Collider2D;
class Routine;
class RoutineHandle;

class Component : public Object {
 public:
  Component();
  ~Component() override;

  SceneObject* gameObject() const { return owner_; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  bool awoken() const { return awoken_; }
  bool started() const { return started_; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // Suspendable routines (engine/routine/Routine.h): the first step runs inside StartRoutine; they
  // end when this component is destroyed or its object leaves the active hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(const RoutineHandle& handle);  // one started on this component
  void StopAllRoutines();

  // Timed calls in game time (engine/routine/TimedCalls.h): one pending call per key, replaced by a
  // new Invoke of that key; a pending call still runs while the object is inactive and never once
  // this component is destroyed.
  void Invoke(std::string key, std::function<void()> fn, float delay);
  void CancelInvoke(std::string_view key);
  void CancelInvoke();
  bool IsInvoking(std::string_view key) const;
  bool IsInvoking() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnTriggerEnter2D(Collider2D* /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D* /*other*/) {}

  // Components that never need the per-frame hooks (transforms) stay out of the frame lists.
  virtual bool WantsFrameCalls() const { return true; }

 private:
  friend class SceneObject;
  friend class Engine;
  friend class PhysicsAccess;

  void RunAwake();
  void RunEnable();
  void RunDisable();

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroying_ = false;
  bool registered_ = false;
  size_t registryIndex_ = 0;
};

// Lets engine systems (physics) deliver trigger events without widening the public API.
class PhysicsAccess {
 public:
  static void TriggerEnter(Component* c, Collider2D* other) { c->OnTriggerEnter2D(other); }
  static void TriggerExit(Component* c, Collider2D* other) { c->OnTriggerExit2D(other); }
};

}  // namespace engine

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* Component::GetComponent() const {
  return owner_ ? owner_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return owner_ ? owner_->GetComponentInChildren<T>(includeInactive) : nullptr;
}
template <class T>
T* Component::GetComponentInParent() const {
  return owner_ ? owner_->GetComponentInParent<T>() : nullptr;
}

}  // namespace engine
