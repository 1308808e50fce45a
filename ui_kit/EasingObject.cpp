/*
 * Computes the value between s and e that belongs to the elapsed deltaTime out of duration. The
 * curves keep no state and share one signature, so they can be held as function pointers and
 * looked up by FindDefParam. Most work on u, the elapsed fraction, while the InOut curves use h,
 * which is 1 at half time and 2 at the end. Nothing here clamps the time or tests the duration, so
 * the formulas need a duration above zero and a deltaTime from 0 to duration.
 */
#include "ui_kit/EasingObject.h"

#include <cmath>

// Every step is a float operation, in the order the formulas are written (the build keeps them apart:
// no fused multiply-add).

namespace {

float Exp2(float x) { return std::exp2(x); }
float Sqrt(float x) { return std::sqrt(x); }

}  // namespace

// Only the curves that read the last two parameters have an entry.
const std::array<EasingObject::DefParamEntry, 6> EasingObject::DEF_PARAM = {{
    {&EasingObject::ElasticEasingIn, {0.1f, 0.12f}},
    {&EasingObject::ElasticEasingOut, {0.1f, 0.12f}},
    {&EasingObject::ElasticEasingInOut, {0.1f, 0.12f}},
    {&EasingObject::BackEasingIn, {1.70158f, 0.0f}},
    {&EasingObject::BackEasingOut, {1.70158f, 0.0f}},
    {&EasingObject::BackEasingInOut, {1.70158f, 0.0f}},
}};

// Matches by function pointer; an unset curve and one without an entry both give nullopt.
std::optional<std::pair<float, float>> EasingObject::FindDefParam(const EasingPosition& curve) {
  const Function fn = curve.function();
  if (!fn) return std::nullopt;
  for (const DefParamEntry& entry : DEF_PARAM) {
    if (entry.curve == fn) return entry.param;
  }
  return std::nullopt;
}

float EasingObject::LinearEasing(float s, float e, float deltaTime, float duration, float, float) {
  const float c = e - s;
  const float u = deltaTime / duration;
  return s + c * u;
}

float EasingObject::LinearEasingInOut(float s, float e, float deltaTime, float duration, float, float) {
  const float c = e - s;
  const float h = deltaTime / (duration * 0.5f);
  // Unlike the other InOut curves this one goes out and back: e at half time, then s again at the
  // end. At three quarters h is 1.5 and the value is halfway.
  return s + c * (h < 1.0f ? h : 2.0f - h);
}

float EasingObject::QuadEasingIn(float s, float e, float deltaTime, float duration, float, float) {
  const float c = e - s;
  const float u = deltaTime / duration;
  return s + c * (u * u);
}

float EasingObject::QuadEasingOut(float s, float e, float deltaTime, float duration, float, float) {
  const float c = e - s;
  const float u = deltaTime / duration;
  return s - c * u * (u - 2.0f);
}

float EasingObject::QuadEasingInOut(float s, float e, float deltaTime, float duration, float, float) {
  const float c = e - s;
  const float h = deltaTime / (duration * 0.5f);
  if (h < 1.0f) return s + c / 2.0f * (h * h);
  // Meets the first half at h = 1, where both give s + c / 2; at h = 1.5 the result is s + 0.875
  // c.
  return s - c / 2.0f * ((h - 1.0f) * (h - 3.0f) - 1.0f);
}

float EasingObject::CircEasingIn(float s, float e, float deltaTime, float duration, float, float) {
  const float c = e - s;
  const float u = deltaTime / duration;
  // A quarter circle: u = 0.6 gives a root of 0.8 and so s + 0.2 c. A u above 1 would take the
  // root of a negative number.
  return s - c * (Sqrt(1.0f - u * u) - 1.0f);
}

float EasingObject::CircEasingOut(float s, float e, float deltaTime, float duration, float, float) {
  const float c = e - s;
  const float u = deltaTime / duration;
  const float v = u - 1.0f;
  return s + c * Sqrt(1.0f - v * v);
}

float EasingObject::CircEasingInOut(float s, float e, float deltaTime, float duration, float, float) {
  const float c = e - s;
  const float h = deltaTime / (duration * 0.5f);
  if (h < 1.0f) return s - c / 2.0f * (Sqrt(1.0f - h * h) - 1.0f);
  // Shifts the second half to -1..0, so the root starts at 0 and the halves join at s + c / 2.
  const float w = h - 2.0f;
  return s + c / 2.0f * (Sqrt(1.0f - w * w) + 1.0f);
}

float EasingObject::ExpoEasingIn(float s, float e, float deltaTime, float duration, float, float) {
  // The formula gives 2^-10 of c at time 0, not 0, so the start is returned exactly.
  if (deltaTime == 0.0f) return s;
  const float c = e - s;
  const float u = deltaTime / duration;
  return s + c * Exp2(10.0f * (u - 1.0f));
}

float EasingObject::ExpoEasingOut(float s, float e, float deltaTime, float duration, float, float) {
  // Likewise the formula would stop 1/1024 of c short of e.
  if (deltaTime == duration) return e;
  const float c = e - s;
  const float u = deltaTime / duration;
  return s + c * (1.0f - Exp2(-10.0f * u));
}

float EasingObject::ExpoEasingInOut(float s, float e, float deltaTime, float duration, float, float) {
  if (deltaTime == 0.0f) return s;
  if (deltaTime == duration) return e;
  const float c = e - s;
  const float h = deltaTime / (duration * 0.5f);
  if (h < 1.0f) return s + c / 2.0f * Exp2(10.0f * (h - 1.0f));
  return s + c / 2.0f * (2.0f - Exp2(-10.0f * (h - 1.0f)));
}

namespace {

// Steps 2 and 3 of the elastic curves: the period and the amplitude with its phase shift.
void ElasticShape(float c, float duration, float periodFactor, float& a, float& p, float& q) {
  // A period of 0 asks for the default, a fixed share of the duration.
  if (p == 0.0f) p = duration * periodFactor;
  // An amplitude below the distance is raised to c, which also keeps asin within its domain. The
  // test for 0 matters when c is 0 as well, where c / a would be 0 / 0.
  if (a == 0.0f || a < std::fabs(c)) {
    a = c;
    q = p / 4.0f;
  } else {
    // Picks the shift at which the sine wave equals c, so the curve meets its end points: with c =
    // 10 and a = 20 the arcsine is a twelfth of a turn, and q is p / 12.
    q = p / EasingObject::TWO_PI * std::asin(c / a);
  }
}

}  // namespace

float EasingObject::ElasticEasingIn(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                                    float period) {
  if (deltaTime == 0.0f) return s;
  const float u = deltaTime / duration;
  if (u == 1.0f) return e;
  const float c = e - s;
  float a = overshoot_amplitude, p = period, q = 0.0f;
  ElasticShape(c, duration, 0.3f, a, p, q);
  const float v = u - 1.0f;
  // The power of two doubles with each tenth of the duration, so the swings grow towards e.
  // Multiplying v by duration brings it back to the unit of q and p.
  return s - a * Exp2(10.0f * v) * std::sin((v * duration - q) * TWO_PI / p);
}

float EasingObject::ElasticEasingOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                                     float period) {
  if (deltaTime == 0.0f) return s;
  const float u = deltaTime / duration;
  if (u == 1.0f) return e;
  const float c = e - s;
  float a = overshoot_amplitude, p = period, q = 0.0f;
  ElasticShape(c, duration, 0.3f, a, p, q);
  // The mirror of ElasticEasingIn: the swings start at full size and halve with each tenth of the
  // duration as they settle on e.
  return e + a * Exp2(-10.0f * u) * std::sin((u * duration - q) * TWO_PI / p);
}

float EasingObject::ElasticEasingInOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                                       float period) {
  if (deltaTime == 0.0f) return s;
  const float h = deltaTime / (duration * 0.5f);
  if (h == 2.0f) return e;
  const float c = e - s;
  float a = overshoot_amplitude, p = period, q = 0.0f;
  ElasticShape(c, duration, 0.45f, a, p, q);
  const float v = h - 1.0f;
  // Both halves use half the amplitude and give s + c / 2 at v = 0, so they join there.
  if (h < 1.0f) return s - 0.5f * a * Exp2(10.0f * v) * std::sin((v * duration - q) * TWO_PI / p);
  return e + 0.5f * a * Exp2(-10.0f * v) * std::sin((v * duration - q) * TWO_PI / p);
}

float EasingObject::BackEasingIn(float s, float e, float deltaTime, float duration, float overshoot_amplitude, float) {
  const float c = e - s;
  const float u = deltaTime / duration;
  const float o = overshoot_amplitude;
  // Runs backwards past s first: with o = 1.70158 the factor is negative until u is about 0.63.
  return s + c * (u * u) * ((o + 1.0f) * u - o);
}

float EasingObject::BackEasingOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude, float) {
  const float c = e - s;
  const float u = deltaTime / duration;
  const float o = overshoot_amplitude;
  const float v = u - 1.0f;
  // Passes e before settling: with o = 1.70158 it peaks about 10 percent of c beyond e, near u =
  // 0.58.
  return s + c * ((v * v) * ((o + 1.0f) * v + o) + 1.0f);
}

float EasingObject::BackEasingInOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                                    float) {
  const float c = e - s;
  const float h = deltaTime / (duration * 0.5f);
  // Each half spans only c / 2, so the overshoot is enlarged: 1.70158 becomes about 2.595, which
  // again peaks at about 10 percent of c.
  const float o = overshoot_amplitude * 1.525f;
  if (h < 1.0f) return s + c / 2.0f * (h * h) * ((o + 1.0f) * h - o);
  const float w = h - 2.0f;
  return s + c / 2.0f * ((w * w) * ((o + 1.0f) * w + o) + 2.0f);
}

float EasingObject::BounceEasingOut(float s, float e, float deltaTime, float duration, float, float) {
  const float c = e - s;
  const float u = deltaTime / duration;
  // 7.5625 is 2.75 squared, so this first arc reaches e exactly at u = 1 / 2.75. The later arcs
  // dip to 0.75, 0.9375 and 0.984375 of c and return to e at each boundary.
  if (u < 1.0f / 2.75f) return s + c * 7.5625f * (u * u);
  if (u < 2.0f / 2.75f) {
    const float v = u - 1.5f / 2.75f;
    return s + c * (7.5625f * (v * v) + 0.75f);
  }
  if (u < 2.5f / 2.75f) {
    const float v = u - 2.25f / 2.75f;
    return s + c * (7.5625f * (v * v) + 0.9375f);
  }
  const float v = u - 2.625f / 2.75f;
  return s + c * (7.5625f * (v * v) + 0.984375f);
}

float EasingObject::BounceEasingIn(float s, float e, float deltaTime, float duration, float, float) {
  const float c = e - s;
  // Plays the Out curve backwards in time and subtracts it from the end: at time 0 it takes away
  // the full c and gives s.
  return s + c - BounceEasingOut(0.0f, c, duration - deltaTime, duration, 0.0f, 0.0f);
}

float EasingObject::BounceEasingInOut(float s, float e, float deltaTime, float duration, float, float) {
  const float c = e - s;
  // Each half runs a full bounce at double speed and half height, from 0 to c, with s added
  // outside. At three quarters of the time the second half is at the middle of its Out curve.
  if (deltaTime < duration * 0.5f) return s + 0.5f * BounceEasingIn(0.0f, c, 2.0f * deltaTime, duration, 0.0f, 0.0f);
  return s + 0.5f * c + 0.5f * BounceEasingOut(0.0f, c, 2.0f * deltaTime - duration, duration, 0.0f, 0.0f);
}
