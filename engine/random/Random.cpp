/*
 * Draws pseudo-random numbers from 128 bits of state that SetSeed fills from one 64-bit seed. The
 * int, float, point and double draws are all built on NextUInt32, so equal seeds and equal call
 * sequences give equal results. A queued scripted value is answered first and leaves the generator
 * state untouched. Default, SetDefault and ScopedDefaultRandom share one slot that holds the
 * process-wide source.
 */
#include "engine/random/Random.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "engine/time/Clock.h"

namespace engine {
namespace {

uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ull);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
  return z ^ (z >> 31);
}

uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

std::shared_ptr<Random>& DefaultSlot() {
  static std::shared_ptr<Random> slot = std::make_shared<Random>();
  return slot;
}

}  // namespace

Random::Random(uint64_t seed) { SetSeed(seed); }

void Random::SetSeed(uint64_t seed) {
  // SplitMix advances seed in place, so the second call yields a different word. Scripted queues
  // survive reseeding.
  uint64_t a = SplitMix(seed), b = SplitMix(seed);
  s_[0] = static_cast<uint32_t>(a);
  s_[1] = static_cast<uint32_t>(a >> 32);
  s_[2] = static_cast<uint32_t>(b);
  s_[3] = static_cast<uint32_t>(b >> 32);
  // An all-zero state would stay zero forever, as the step only xors, shifts and rotates.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

// xoshiro128**
uint32_t Random::NextUInt32() {
  uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  // Tested before the queue, so an empty range uses up neither a scripted value nor a generator
  // step.
  if (maxExclusive <= minInclusive) return minInclusive;
  if (!ints_.empty()) {
    int v = ints_.front();
    ints_.pop_front();
    return std::clamp(v, minInclusive, maxExclusive - 1);
  }
  // Lemire's unbiased bounded draw.
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  uint64_t m = static_cast<uint64_t>(NextUInt32()) * span;
  uint32_t low = static_cast<uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span; rejecting lower values leaves every result equally likely. For span 3
    // it is 1, so only low == 0 is redrawn.
    uint32_t threshold = (0u - span) % span;
    while (low < threshold) {
      m = static_cast<uint64_t>(NextUInt32()) * span;
      low = static_cast<uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<int64_t>(minInclusive) + static_cast<int64_t>(m >> 32));
}

float Random::RawValue() { return static_cast<float>(NextUInt32() >> 8) * (1.0f / 16777215.0f); }

float Random::Value() {
  if (!floats_.empty()) {
    float v = floats_.front();
    floats_.pop_front();
    return std::clamp(v, 0.0f, 1.0f);
  }
  return std::min(RawValue(), 1.0f);
}

float Random::Range(float min, float max) {
  float lo = std::min(min, max), hi = std::max(min, max);
  if (!floats_.empty()) {
    float v = floats_.front();
    floats_.pop_front();
    return std::clamp(v, lo, hi);
  }
  float v = min + (max - min) * RawValue();
  return v < lo ? lo : v > hi ? hi : v;
}

Vector2 Random::InsideUnitCircle() {
  if (!points_.empty()) {
    Vector2 p = points_.front();
    points_.pop_front();
    float len = std::sqrt(p.x * p.x + p.y * p.y);
    return len > 1.0f ? Vector2(p.x / len, p.y / len) : p;
  }
  // The square root spreads points evenly by area: a draw of 0.25 gives radius 0.5, which encloses
  // a quarter of the disc.
  float r = std::sqrt(RawValue());
  float theta = RawValue() * 6.28318530718f;
  return {r * std::cos(theta), r * std::sin(theta)};
}

double Random::NextDouble() {
  // The first draw fills bits 21 to 52 and the second bits 0 to 20, so they never overlap.
  uint64_t bits = (static_cast<uint64_t>(NextUInt32()) << 21) ^ (NextUInt32() >> 11);
  return static_cast<double>(bits & ((1ull << 53) - 1)) * (1.0 / 9007199254740992.0);
}

void Random::ScriptInts(std::initializer_list<int> values) { ints_.insert(ints_.end(), values); }
void Random::ScriptFloats(std::initializer_list<float> values) { floats_.insert(floats_.end(), values); }
void Random::ScriptPoints(std::initializer_list<Vector2> values) { points_.insert(points_.end(), values); }

void Random::ClearScript() {
  ints_.clear();
  floats_.clear();
  points_.clear();
}

Random& Random::Default() { return *DefaultSlot(); }

// The returned pointer may be the last owner of the old source; dropping it invalidates references
// obtained earlier from Default().
std::shared_ptr<Random> Random::SetDefault(std::shared_ptr<Random> random) {
  auto prev = DefaultSlot();
  DefaultSlot() = random ? std::move(random) : std::make_shared<Random>();
  return prev;
}

Random Random::FromClock() {
  static std::atomic<uint64_t> counter{0};
  // The counter term keeps seeds distinct even when two calls read the same clock values.
  uint64_t seed = static_cast<uint64_t>(Clocks::UtcNow().Ticks()) ^
                  (static_cast<uint64_t>(Clocks::Elapsed().Ticks()) << 17) ^
                  (counter.fetch_add(1) * 0x9e3779b97f4a7c15ull);
  return Random(seed);
}

ScopedDefaultRandom::ScopedDefaultRandom(uint64_t seed)
    : random_(std::make_shared<Random>(seed)), previous_(Random::SetDefault(random_)) {}

// Nested scopes must end in reverse order, or an outer source is put back too early.
ScopedDefaultRandom::~ScopedDefaultRandom() { Random::SetDefault(previous_); }

}  // namespace engine
