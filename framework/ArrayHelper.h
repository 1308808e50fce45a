#pragma once
// Helpers over arrays kept as vectors (a missing array is an empty one).
#include <utility>
#include <vector>

class ArrayHelper {
 public:
  ArrayHelper() = delete;

  // Appends a default-made element and answers it.
  template <class T>
  static T& AddArrayElement(std::vector<T>& array) {
    return array.emplace_back();
  }

  // Appends elToAdd and answers the stored element.
  template <class T>
  static T& AddArrayElement(std::vector<T>& array, T elToAdd) {
    return array.emplace_back(std::move(elToAdd));
  }

  // Removes the element at index when 0 <= index < size; otherwise nothing.
  template <class T>
  static void DeleteArrayElement(std::vector<T>& array, int index) {
    if (index < 0 || static_cast<size_t>(index) >= array.size()) return;
    array.erase(array.begin() + index);
  }
};
