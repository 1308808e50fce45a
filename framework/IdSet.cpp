#include "framework/IdSet.h"

#include <algorithm>
#include <cstdint>

IdSet::IdSet(size_t capacity) {
  size_t size = 16;
  while (size < capacity) size *= 2;
  slots_.assign(size, kEmpty);
}

size_t IdSet::Home(int id) const {
  // Fibonacci hashing spreads the consecutive instance ids over the table.
  const uint64_t h = static_cast<uint64_t>(static_cast<uint32_t>(id)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h >> 32) & (slots_.size() - 1);
}

bool IdSet::Contains(int id) const {
  if (id == kEmpty) return false;
  const size_t mask = slots_.size() - 1;
  for (size_t i = Home(id);; i = (i + 1) & mask) {
    if (slots_[i] == id) return true;
    if (slots_[i] == kEmpty) return false;
  }
}

bool IdSet::Insert(int id) {
  if (id == kEmpty) return false;
  if ((count_ + 1) * 2 > slots_.size()) Grow();
  const size_t mask = slots_.size() - 1;
  size_t i = Home(id);
  for (; slots_[i] != kEmpty; i = (i + 1) & mask) {
    if (slots_[i] == id) return false;
  }
  slots_[i] = id;
  ++count_;
  return true;
}

bool IdSet::Erase(int id) {
  if (id == kEmpty) return false;
  const size_t mask = slots_.size() - 1;
  size_t hole = Home(id);
  while (slots_[hole] != id) {
    if (slots_[hole] == kEmpty) return false;
    hole = (hole + 1) & mask;
  }
  // Shift later members of the probe run back into the hole so lookups never stop early.
  for (size_t next = (hole + 1) & mask; slots_[next] != kEmpty; next = (next + 1) & mask) {
    const size_t home = Home(slots_[next]);
    // The member may move into the hole only when its home does not lie cyclically in (hole, next].
    const bool homeBetween = hole <= next ? (hole < home && home <= next) : (hole < home || home <= next);
    if (!homeBetween) {
      slots_[hole] = slots_[next];
      hole = next;
    }
  }
  slots_[hole] = kEmpty;
  --count_;
  return true;
}

void IdSet::Clear() {
  if (count_ == 0) return;
  std::fill(slots_.begin(), slots_.end(), kEmpty);
  count_ = 0;
}

void IdSet::Grow() {
  std::vector<int> old;
  old.swap(slots_);
  slots_.assign(old.size() * 2, kEmpty);
  count_ = 0;
  for (int id : old) {
    if (id != kEmpty) Insert(id);
  }
}
