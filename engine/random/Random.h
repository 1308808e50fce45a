#pragma once
// The uniform random source of the game: seedable, and scriptable for tests (queued values are
// answered before the generator, clamped into the asked range). Main thread only.
//
//   Random::Default().Range(0, 3)      int in [0, 3); an empty range (max <= min) answers min
//   Random::Default().Range(0.f, 100.f) float in [0, 100], both ends included
//
// Tests replace the process-wide default with ScopedDefaultRandom (seeded) and script it when a
// draw must come out a certain way.
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>

#include "engine/math/Vector2.h"

namespace engine {

class Random {
 public:
  explicit Random(uint64_t seed = 0x6b656c76ull);

  void SetSeed(uint64_t seed);

  // Uniform over all 32-bit values.
  uint32_t NextUInt32();
  // [minInclusive, maxExclusive); max <= min answers min.
  int Range(int minInclusive, int maxExclusive);
  // [min, max] with both ends included; a reversed range draws from [max, min].
  float Range(float min, float max);
  // [0, 1], both ends included.
  float Value();
  // A point uniformly inside the unit circle (boundary included).
  Vector2 InsideUnitCircle();
  // [0, 1), as System.Random.NextDouble.
  double NextDouble();

  // Scripted answers, consumed in order by the matching draw: ints by Range(int, int), floats by
  // Range(float, float) and Value(), points by InsideUnitCircle.
  void ScriptInts(std::initializer_list<int> values);
  void ScriptFloats(std::initializer_list<float> values);
  void ScriptPoints(std::initializer_list<Vector2> values);
  size_t ScriptedLeft() const { return ints_.size() + floats_.size() + points_.size(); }
  void ClearScript();

  // The process-wide source.
  static Random& Default();
  // Installs a default; null installs a fresh one with the fixed seed. Answers the previous one.
  static std::shared_ptr<Random> SetDefault(std::shared_ptr<Random> random);
  // A fresh source seeded from the clocks (two calls never share a seed).
  static Random FromClock();

 private:
  float RawValue();

  uint32_t s_[4];
  std::deque<int> ints_;
  std::deque<float> floats_;
  std::deque<Vector2> points_;
};

// A seeded default source for the lifetime of the object; the previous one comes back after.
class ScopedDefaultRandom {
 public:
  explicit ScopedDefaultRandom(uint64_t seed = 1);
  ~ScopedDefaultRandom();
  ScopedDefaultRandom(const ScopedDefaultRandom&) = delete;
  ScopedDefaultRandom& operator=(const ScopedDefaultRandom&) = delete;
  Random& random() { return *random_; }

 private:
  std::shared_ptr<Random> random_;
  std::shared_ptr<Random> previous_;
};

}  // namespace engine
