/*
 * Advances a tween clock and computes the blends between two values. Reset loads a single pass, so
 * loops and delay must be set after it; Update then moves elapsed and derives LastLerp from the
 * curve. The last pass leaves elapsed far beyond duration as a mark, which Completed turns into a
 * duration of 0, the idle state.
 */
#include "ui_kit/SimpleTweener.h"

#include <limits>

#include "engine/num/Num.h"

SimpleTweener::~SimpleTweener() {
  // Tells a CallGuard still on the stack that its clock is gone, so it will not write to it.
  if (destroyed_) *destroyed_ = true;
}

void SimpleTweener::Reset(float d, EasingObject::EasingPosition easingfn, float overshoot_amplitude, float period) {
  duration = d;
  elapsed = 0.0f;
  LastLerp = 0.0f;
  delay = 0.0f;
  Reverse = false;
  SwapStartEnd = false;
  tweenCount = 1;
  loopType = TweenLoopType::Default;
  easing = easingfn ? easingfn : EasingObject::EasingPosition(&EasingObject::LinearEasing);
  easing_overshoot_amplitude = overshoot_amplitude;
  easing_period = period;
}

void SimpleTweener::Shake(float d, float amplitude, float period) {
  Reset(d, &EasingObject::ElasticEasingOut, amplitude, period);
  // Must follow Reset, which clears the flag.
  SwapStartEnd = true;
}

void SimpleTweener::LoopType(TweenLoopType type, int32_t count) {
  loopType = type;
  tweenCount = count <= 0 ? std::numeric_limits<int32_t>::max() : count;
}

void SimpleTweener::Delay(float d) { delay = d; }

bool SimpleTweener::Completed() {
  if (duration > 0.0f) {
    // Update caps elapsed at duration, so it takes the end mark to pass this test.
    if (elapsed > duration) {
      duration = 0.0f;
      return true;
    }
    return false;
  }
  return duration == 0.0f;
}

void SimpleTweener::Update(float deltaTime) {
  if (Completed()) return;
  if (delay > 0.0f) {
    if (delay > deltaTime) {
      delay -= deltaTime;
      return;
    }
    // A delay of 0.03 and a step of 0.1 leave 0.07 for the pass.
    deltaTime -= delay;
    delay = 0.0f;
  }
  elapsed += deltaTime;
  // Time beyond the end of a pass is dropped.
  if (elapsed > duration) elapsed = duration;
  const EasingObject::EasingPosition& curve =
      easing ? easing : EasingObject::EasingPosition(&EasingObject::LinearEasing);
  // A reversed pass reads the curve from its end: 0.05 into a pass of 0.2 reads it at 0.15.
  LastLerp =
      curve(0.0f, 1.0f, Reverse ? duration - elapsed : elapsed, duration, easing_overshoot_amplitude, easing_period);
  if (elapsed >= duration) {
    tweenCount -= 1;
    if (tweenCount <= 0) {
      // The next Completed read reports the end.
      elapsed = std::numeric_limits<float>::max();
    } else {
      elapsed = 0.0f;
      if (loopType == TweenLoopType::Yoyo) Reverse = !Reverse;
    }
  }
}

float SimpleTweener::FloatLerp(float start, float end, float t) { return start + (end - start) * t; }

int32_t SimpleTweener::IntLerp(int32_t start, int32_t end, float t) {
  const float change = static_cast<float>(engine::num::WrapSub(end, start));
  return engine::num::WrapAdd(start, engine::num::ToInt32(change * t));
}

engine::Vector2 SimpleTweener::Vector2Lerp(engine::Vector2 start, engine::Vector2 end, float t) {
  return {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t};
}

engine::Vector3 SimpleTweener::Vector3Lerp(engine::Vector3 start, engine::Vector3 end, float t) {
  return {start.x + (end.x - start.x) * t, start.y + (end.y - start.y) * t, start.z + (end.z - start.z) * t};
}

engine::Color SimpleTweener::ColorLerp(engine::Color start, engine::Color end, float t) {
  return {start.r + (end.r - start.r) * t, start.g + (end.g - start.g) * t, start.b + (end.b - start.b) * t,
          start.a + (end.a - start.a) * t};
}

engine::Quaternion SimpleTweener::QuaternionLerp(engine::Quaternion start, engine::Quaternion end, float t) {
  return engine::Quaternion::Slerp(start, end, t);
}
