#pragma once
// Weak handle to an engine object: reads as null once the object is destroyed.
#include <cstddef>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Object.h"

namespace engine {

[[noreturn]] void RefNullAccess(const char* typeName);

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : life_(p ? p->life() : nullptr), ptr_(p) {}
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& o) : life_(o.life_), ptr_(o.ptr_) {}

  T* get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const {
    T* p = get();
    if (!p) RefNullAccess(typeid(T).name());
    return p;
  }
  T& operator*() const { return *operator->(); }
  explicit operator bool() const { return get() != nullptr; }

  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  template <class U>
  bool operator==(const Ref<U>& o) const {
    return get() == o.get();
  }
  bool operator==(const T* p) const { return get() == p; }

  void reset() {
    life_.reset();
    ptr_ = nullptr;
  }

  // Checked down-cast; null when the object is of another type or dead.
  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

 private:
  template <class U>
  friend class Ref;
  std::shared_ptr<LifeBlock> life_;
  T* ptr_ = nullptr;
};

}  // namespace engine
