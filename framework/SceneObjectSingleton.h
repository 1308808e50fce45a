#pragma once
// A manager component placed on a scene object: it registers itself when it is created (Awake) and
// unregisters when destroyed; Instance() never creates one. A second component of the same type logs
// "<Class> is already attached" and stays unregistered, also after the first one is gone.
//
//   class SpecDataManager : public SceneObjectSingleton<SpecDataManager> { ... };
//   if (auto spec = SpecDataManager::Instance()) spec->...;
//
// A subclass with its own Awake / OnDestroy calls the base's first.
#include <string>

#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "framework/SceneObjectSingletonBase.h"
#include "framework/TypeName.h"

template <class T>
class SceneObjectSingleton : public SceneObjectSingletonBase {
 public:
  // The registered instance; null before it is created and once it is destroyed.
  static engine::Ref<T> Instance() { return inst_; }
  static engine::Ref<T> _inst() { return inst_; }
  static bool Loaded() {
    T* p = inst_.get();
    return p && p->Valid();
  }

  bool AllowMultiInstance() const override { return false; }

  void SetAsSingleton(bool set) override {
    if (!AllowMultiInstance()) {
      Debug::LogError(kelvaris::ShortTypeName<T>() + " : AllowMultiInstance is false");
      return;
    }
    if (set) {
      if (inst_.get() == this) return;
      inst_ = Self();
      OnAttached();
    } else if (inst_.get() == this) {
      inst_.reset();
      OnDetached();
    }
  }

  // An instance is registered and alive.
  virtual bool Valid() const { return inst_.get() != nullptr; }

 protected:
  void Awake() override {
    if (inst_) {
      if (AllowMultiInstance()) return;
      Debug::LogError(kelvaris::ShortTypeName<T>() + " is already attached");
      return;
    }
    inst_ = Self();
    OnAttached();
  }

  void OnDestroy() override {
    if (inst_.get() != this) return;
    inst_.reset();
    OnDetached();
  }

  virtual void OnAttached() {}
  virtual void OnDetached() {}

 private:
  T* Self() { return static_cast<T*>(this); }

  static inline engine::Ref<T> inst_;
};
