#pragma once
// A list of live objects that systems walk every frame: members add themselves when enabled and
// remove themselves when disabled, also while the list is being walked.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace engine::detail {

template <class T>
class LiveList {
 public:
  void Add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void Remove(T* item) {
    for (auto& i : items_) {
      if (i == item) {
        i = nullptr;
        holes_ = true;
      }
    }
    Compact();
  }
  bool Contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }

  // Members added during the walk are visited from the next walk on.
  template <class Fn>
  void ForEach(Fn&& fn) {
    ++depth_;
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i) {
      if (T* item = items_[i]) fn(*item);
    }
    --depth_;
    Compact();
  }

  size_t size() const {
    size_t n = 0;
    for (T* i : items_) n += i != nullptr;
    return n;
  }
  T* at(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
  size_t capacitySlots() const { return items_.size(); }

 private:
  void Compact() {
    if (depth_ > 0 || !holes_) return;
    std::erase(items_, nullptr);
    holes_ = false;
  }
  std::vector<T*> items_;
  int depth_ = 0;
  bool holes_ = false;
};

}  // namespace engine::detail
