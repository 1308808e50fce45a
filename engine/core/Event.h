#pragma once
// Multicast event: listeners run in the order added; adding or removing inside a call is safe
// (a listener added during a call first runs on the next call).
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Handle = int;

  Handle Add(Listener fn) {
    Handle h = ++lastHandle_;
    listeners_.push_back({h, std::move(fn)});
    return h;
  }

  void Remove(Handle h) {
    for (auto& l : listeners_) {
      if (l.handle == h) {
        l.handle = 0;
        l.fn = nullptr;
        dirty_ = true;
      }
    }
    Compact();
  }

  void Clear() {
    for (auto& l : listeners_) {
      l.handle = 0;
      l.fn = nullptr;
    }
    dirty_ = true;
    Compact();
  }

  void Invoke(Args... args) {
    ++depth_;
    const size_t n = listeners_.size();
    for (size_t i = 0; i < n && i < listeners_.size(); ++i) {
      if (listeners_[i].handle == 0) continue;
      // Copy: the listener may remove itself while it runs.
      Listener fn = listeners_[i].fn;
      fn(args...);
    }
    --depth_;
    Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (const auto& l : listeners_) n += l.handle != 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

 private:
  struct Entry {
    Handle handle;
    Listener fn;
  };
  void Compact() {
    if (depth_ > 0 || !dirty_) return;
    std::erase_if(listeners_, [](const Entry& e) { return e.handle == 0; });
    dirty_ = false;
  }

  std::vector<Entry> listeners_;
  Handle lastHandle_ = 0;
  int depth_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
