#pragma once
// A set of instance ids (never 0) for membership asked on every step: open addressing with linear
// probing, deletion by backward shift. It grows when half full and never shrinks, so a set that has
// reached its working size allocates nothing more.
#include <cstddef>
#include <vector>

class IdSet {
 public:
  explicit IdSet(size_t capacity = 16);
  bool Contains(int id) const;
  bool Insert(int id);  // false when present
  bool Erase(int id);   // false when absent
  // Empties the set, keeping its room.
  void Clear();
  size_t size() const { return count_; }

 private:
  static constexpr int kEmpty = 0;  // instance ids start at 1
  size_t Home(int id) const;
  void Grow();
  std::vector<int> slots_;
  size_t count_ = 0;
};
