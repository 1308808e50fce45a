#pragma once
// Handlers added to the events of one outside service, removed together: at Clear, at destruction, and
// never on a service that has gone meanwhile (a test replaced it, or the engine is shutting down).
//
//   ServiceHandlers<AdMediation> handlers;
//   handlers.Attach(Services::Current().GetShared<AdMediation>());
//   handlers.Add(&AdMediation::RewardedLoaded, [this](const std::string& unit) { ... });
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Event.h"

namespace engine::services {

template <class I>
class ServiceHandlers {
 public:
  ServiceHandlers() = default;
  ~ServiceHandlers() { Clear(); }
  ServiceHandlers(const ServiceHandlers&) = delete;
  ServiceHandlers& operator=(const ServiceHandlers&) = delete;

  // Later handlers go to this service; those on an earlier one are removed.
  void Attach(std::shared_ptr<I> service) {
    if (service_.lock() == service) return;
    Clear();
    service_ = std::move(service);
  }
  // Attached to this service (and it is still there).
  bool AttachedTo(const std::shared_ptr<I>& service) const { return service && service_.lock() == service; }
  bool Empty() const { return removers_.empty(); }

  template <class... A, class F>
  void Add(Event<A...> I::*event, F&& fn) {
    std::shared_ptr<I> service = service_.lock();
    if (!service) return;
    const typename Event<A...>::Handle handle = ((*service).*event).Add(std::forward<F>(fn));
    removers_.push_back([event, handle](I& s) { (s.*event).Remove(handle); });
  }

  void Clear() {
    if (std::shared_ptr<I> service = service_.lock()) {
      for (auto& remove : removers_) remove(*service);
    }
    removers_.clear();
  }

 private:
  std::weak_ptr<I> service_;
  std::vector<std::function<void(I&)>> removers_;
};

}  // namespace engine::services
