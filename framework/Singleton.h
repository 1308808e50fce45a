#pragma once
// A plain object (no scene object) constructed on first use of Instance() and kept for the rest of the
// process. T needs a public parameterless constructor.
#include <memory>

template <class T>
class Singleton {
 public:
  static T& Instance() {
    if (!instance_) instance_ = std::make_unique<T>();
    return *instance_;
  }
  // Replaces the instance (null: the next Instance() constructs a new one); references to the old one
  // dangle afterwards.
  static void SetInstance(std::unique_ptr<T> value) { instance_ = std::move(value); }

 private:
  static inline std::unique_ptr<T> instance_;
};
