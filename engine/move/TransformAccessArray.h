#pragma once
// A list of transforms a transform job runs over. A unit builds its one-element list when it is enabled
// and releases it when disabled, so the per-frame job neither allocates nor searches.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace engine {

class TransformAccessArray {
 public:
  TransformAccessArray() = default;
  explicit TransformAccessArray(std::vector<Transform*> transforms) {
    for (Transform* t : transforms) Add(t);
  }

  void Add(Transform* t) { list_.emplace_back(t); }
  // Releases the list (a disabled unit); an empty list runs no job.
  void Dispose() { list_.clear(); }
  int length() const { return static_cast<int>(list_.size()); }
  bool isCreated() const { return !list_.empty(); }
  // Null once that transform's object is destroyed.
  Transform* operator[](int index) const {
    return index >= 0 && index < length() ? list_[static_cast<size_t>(index)].get() : nullptr;
  }

 private:
  std::vector<Ref<Transform>> list_;
};

}  // namespace engine
