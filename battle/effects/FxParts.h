#pragma once
// The template parts an effect keeps in parallel lists (one node, sprite or text per letter or blade):
// entry i, or null when the template has fewer entries or the part is gone.
#include <cstddef>
#include <vector>

#include "engine/core/Ref.h"

class FxParts {
 public:
  template <class T>
  static T* At(const std::vector<engine::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
  }
};
