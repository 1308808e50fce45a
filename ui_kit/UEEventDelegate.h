#pragma once
// A storable reference to something to call when an event happens: a component and the name of a
// method to call on its object (through UEMessageReceiver), or a direct callback. Lists of them are
// event lists; a one-shot entry leaves its list after it ran there.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

class UEEventDelegate {
 public:
  // A callable with an identity: copies compare equal, and so do two bindings of the same method to
  // the same object (std::function itself cannot be compared).
  class Callback {
   public:
    Callback() = default;
    Callback(std::nullptr_t) {}
    // A fresh identity per construction from a callable.
    template <class F>
      requires std::is_invocable_v<F&>
    Callback(F fn) : fn_(std::move(fn)), object_(nullptr), key_(NextKey()) {}
    Callback(void (*fn)()) : fn_(fn), object_(nullptr), key_(reinterpret_cast<uintptr_t>(fn)) {}

    template <auto Method, class T>
    static Callback Bind(T* object) {
      Callback c;
      c.fn_ = [object] { (object->*Method)(); };
      c.object_ = object;
      c.key_ = reinterpret_cast<uintptr_t>(&Tag<Method>);
      return c;
    }

    explicit operator bool() const { return static_cast<bool>(fn_); }
    void operator()() const {
      if (fn_) fn_();
    }
    bool operator==(const Callback& o) const {
      return static_cast<bool>(fn_) == static_cast<bool>(o.fn_) && object_ == o.object_ && key_ == o.key_;
    }

   private:
    template <auto Method>
    static void Tag() {}
    static uintptr_t NextKey();

    std::function<void()> fn_;
    const void* object_ = nullptr;
    uintptr_t key_ = 0;
  };

  class Parameter {
   public:
    Parameter() = default;
    Parameter(engine::Ref<engine::Object> obj_, std::string field_) : obj(std::move(obj_)), field(std::move(field_)) {}
    explicit Parameter(std::any val) : mValue(std::move(val)) {}

    engine::Ref<engine::Object> obj;
    std::string field;
    std::any mValue;

    // mValue when set, else obj.
    std::any value() const { return mValue.has_value() ? mValue : std::any(obj); }
    // The type of mValue when set, else void (also when only obj is set).
    std::type_index type() const { return mValue.has_value() ? std::type_index(mValue.type()) : typeid(void); }
  };

  using List = std::vector<std::shared_ptr<UEEventDelegate>>;

  UEEventDelegate() = default;
  explicit UEEventDelegate(Callback call) { Set(std::move(call)); }
  UEEventDelegate(engine::Component* target, std::string methodName) { Set(target, std::move(methodName)); }

  engine::Component* target() const { return mTarget.get(); }
  void SetTarget(engine::Component* value);
  const std::string& methodName() const { return mMethodName; }
  void SetMethodName(std::string value);
  const std::vector<std::shared_ptr<Parameter>>& parameters();

  bool oneShot = false;

  void Set(Callback call);
  void Set(engine::Component* target, std::string methodName);
  void Clear();
  void Cache() { mCached = true; }
  bool isValid();
  bool isEnabled();
  bool Execute();

  bool Equals(std::nullptr_t) const { return !Valid(); }
  // No callback given counts as nothing given.
  bool Equals(const Callback& call) const { return call ? mRawDelegate && mCachedCallback == call : !Valid(); }
  bool Equals(const UEEventDelegate& other) const;
  int GetHashCode() const { return s_Hash; }
  // Nothing for a reference without a target that is not a direct callback.
  std::optional<std::string> ToString() const;

  static bool IsValid(const Callback& call) { return static_cast<bool>(call); }
  static bool IsValid(const List* list);
  static void Execute(List* list);
  static std::shared_ptr<UEEventDelegate> Set(List* list, Callback call);
  static void Set(List* list, std::shared_ptr<UEEventDelegate> del);
  static std::shared_ptr<UEEventDelegate> Add(List* list, Callback call) { return Add(list, std::move(call), false); }
  static std::shared_ptr<UEEventDelegate> Add(List* list, Callback call, bool oneShot);
  static void Add(List* list, const UEEventDelegate& ev) { Add(list, ev, ev.oneShot); }
  static void Add(List* list, const UEEventDelegate& ev, bool oneShot);
  static bool Remove(List* list, const Callback& call);
  static bool Remove(List* list, const UEEventDelegate& ev);

 private:
  bool Valid() const { return (mRawDelegate && mCachedCallback) || (mTarget && !mMethodName.empty()); }

  static const int s_Hash;

  engine::Ref<engine::Component> mTarget;
  std::string mMethodName;
  std::vector<std::shared_ptr<Parameter>> mParameters;
  Callback mCachedCallback;
  bool mRawDelegate = false;
  bool mCached = false;
};
