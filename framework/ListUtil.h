#pragma once
// List helpers.
#include <cstddef>
#include <iterator>
#include <vector>

#include "framework/Quissen/Utils.h"

class ListUtil {
 public:
  ListUtil() = delete;

  // Appends every value of src to list, in order (src may be list itself: its values then appear twice).
  static void AddRageInt(std::vector<int>& list, const std::vector<int>& src) {
    size_t count = src.size();
    list.reserve(list.size() + count);
    for (size_t i = 0; i < count; ++i) list.push_back(src[i]);
  }

  template <class T>
  static void Shuffle(std::vector<T>& list) {
    Quissen::Utils::Shuffle(list);
  }

  // 0 <= index < the count.
  template <class C>
  static bool IsSafeIndex(const C& list, int index) {
    return index >= 0 && static_cast<size_t>(index) < std::size(list);
  }
};
