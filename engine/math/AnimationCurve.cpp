/*
 * Builds keyed curves and evaluates them by finding the segment around a time and blending its two
 * keys. Both the search and key insertion need the keys sorted by time, which the constructor
 * establishes and AddKey preserves.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace engine {

AnimationCurve::AnimationCurve() : keys_{Keyframe(0, 0, 1, 1), Keyframe(1, 1, 1, 1)} {}

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Equal times would make the slope divide by zero, so a single key is kept and v1 is ignored.
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  float slope = (v1 - v0) / (t1 - t0);
  return AnimationCurve({Keyframe(t0, v0, slope, slope), Keyframe(t1, v1, slope, slope)});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  if (t0 == t1) return AnimationCurve({Keyframe(t0, v0)});
  return AnimationCurve({Keyframe(t0, v0, 0, 0), Keyframe(t1, v1, 0, 0)});
}

AnimationCurve AnimationCurve::Constant(float t0, float t1, float value) {
  return AnimationCurve({Keyframe(t0, value), Keyframe(t1, value)});
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (!(time > keys_.front().time)) return keys_.front().value;  // NaN reads the first key too
  // From here on time lies strictly inside the curve, so the search finds a key that has a
  // predecessor, and dt is above zero even when keys share a time.
  if (time >= keys_.back().time) return keys_.back().value;
  // First key later than time; its predecessor starts the segment.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& a = *(it - 1);
  const Keyframe& b = *it;
  float dt = b.time - a.time;
  if (!std::isfinite(a.outTangent) || !std::isfinite(b.inTangent)) return a.value;
  // Tangents are slopes per unit of time, hence the dt factors below. Keys (0, 0) with out tangent
  // 2 and (2, 4) at time 1 give s = 0.5 and 0.125 * 2 * 2 + 0.5 * 4 = 2.5.
  float s = (time - a.time) / dt;
  float s2 = s * s;
  float s3 = s2 * s;
  float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
  float h10 = s3 - 2.0f * s2 + s;
  float h01 = -2.0f * s3 + 3.0f * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

int AnimationCurve::AddKey(Keyframe key) {
  auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                             [](const Keyframe& k, float t) { return k.time < t; });
  // lower_bound stops at the first key not earlier than the new one, so a key of equal time can
  // only be here.
  if (it != keys_.end() && it->time == key.time) return -1;
  auto inserted = keys_.insert(it, key);
  return static_cast<int>(inserted - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
  if (index >= 0 && index < length()) keys_.erase(keys_.begin() + index);
}

}  // namespace engine
