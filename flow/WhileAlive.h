#pragma once
// Timed calls and server callbacks of the flow classes outlive their scene: runs sit on the persistent
// RunHost and requests on the persistent managers. Wrapped here, such an action runs only while its
// owner lives, so nothing of an intro or lobby that a restart or a reload took away runs afterwards.
//
//   Run::After(1.0f, kelvaris::flow::WhileAlive(this, [this] { CheckVersion(); }));
#include <utility>

#include "engine/core/Ref.h"

namespace kelvaris::flow {

template <class T, class F>
auto WhileAlive(T* owner, F action) {
  return [owner = engine::Ref<T>(owner), action = std::move(action)](auto&&... args) mutable {
    if (owner) action(std::forward<decltype(args)>(args)...);
  };
}

}  // namespace kelvaris::flow
