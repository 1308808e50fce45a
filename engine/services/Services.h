#pragma once
// The outside SDKs (ads, offer wall, attribution, social, mobile analytics, store, sign-in, share sheet,
// video, chat): one current implementation per interface, held by the engine like the HTTP backend.
//
// An interface I declares `static std::shared_ptr<I> MakeDefault(Engine&)`, its scripted headless
// implementation whose outcomes come from the settings "services.<name>.*"; a test installs its own
// with Use<I>. Main thread only.
#include <map>
#include <utility>
#include <memory>
#include <typeindex>

#include "engine/core/Engine.h"

namespace engine::services {

class Services final : public EngineSystem {
 public:
  explicit Services(Engine& engine) : engine_(engine) {}

  // The running engine's services.
  static Services& Current() { return Engine::Require().System<Services>(); }

  // The implementation in use; the interface's default on first use.
  template <class I>
  I& Get() {
    std::shared_ptr<void>& slot = slots_[std::type_index(typeid(I))];
    if (!slot) slot = I::MakeDefault(engine_);
    return *static_cast<I*>(slot.get());
  }

  // The same, shared: a holder that must notice the implementation being replaced keeps a weak_ptr.
  template <class I>
  std::shared_ptr<I> GetShared() {
    Get<I>();
    return std::static_pointer_cast<I>(slots_[std::type_index(typeid(I))]);
  }

  // Replaces the implementation; null goes back to the default on the next Get.
  template <class I>
  void Use(std::shared_ptr<I> implementation) {
    slots_[std::type_index(typeid(I))] = std::move(implementation);
  }

  template <class I>
  bool Has() const {
    auto it = slots_.find(std::type_index(typeid(I)));
    return it != slots_.end() && it->second;
  }

 private:
  Engine& engine_;
  std::map<std::type_index, std::shared_ptr<void>> slots_;
};

}  // namespace engine::services
