#pragma once
// A service component created on first use of Instance() on an object of its own that survives scene
// loads, or registered when it was placed in a scene. A second component logs "--------------stop" and
// stays unregistered. A destroyed instance counts as absent: the next Instance() creates a new one.
//
// A subclass with its own Awake calls the base's first.
#include "engine/core/Component.h"
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "framework/TypeName.h"

template <class T>
class ComponentSingleton : public engine::Component {
 public:
  // Needs a running engine.
  static T& Instance() {
    if (!instance_) {
      // Named after the class (the engine has no default object name); nothing looks it up.
      engine::SceneObject* holder = engine::SceneObject::Create(kelvaris::ShortTypeName<T>());
      engine::SceneObject::DontDestroyOnLoad(holder);
      instance_ = holder->AddComponent<T>();
    }
    return *instance_;
  }
  // The registered instance, or null; creates nothing.
  static T* TryInstance() { return instance_.get(); }

 protected:
  void Awake() override {
    if (instance_) {
      Debug::LogError("--------------stop");
      return;
    }
    instance_ = static_cast<T*>(this);
  }

 private:
  static inline engine::Ref<T> instance_;
};
