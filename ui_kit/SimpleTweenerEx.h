#pragma once
// The extended tween clock: a completion callback with parameters, the curve chosen by EasingType
// with the curves' default parameters, and curves given as an animation curve. The callback runs once,
// from inside the first Completed read after the last pass (or at once from ForceComplete); one that
// resets this clock to a new positive duration makes that read answer false, and the new tween runs.
#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "ui_kit/SimpleTweener.h"

class SimpleTweenerEx : public SimpleTweener {
 public:
  // The twenty curves; a value outside 0..19 means no curve (linear).
  enum class EasingType : int32_t {
    LinearEasing = 0,
    LinearEasingInOut = 1,
    QuadEasingIn = 2,
    QuadEasingOut = 3,
    QuadEasingInOut = 4,
    CircEasingIn = 5,
    CircEasingOut = 6,
    CircEasingInOut = 7,
    ExpoEasingIn = 8,
    ExpoEasingOut = 9,
    ExpoEasingInOut = 10,
    ElasticEasginIn = 11,
    ElasticEasginOut = 12,
    ElasticEasginInOut = 13,
    BackEasginIn = 14,
    BackEasginOut = 15,
    BackEasginInOut = 16,
    BounceEasingIn = 17,
    BounceEasingOut = 18,
    BounceEasingInOut = 19,
  };

  using Params = std::vector<std::any>;
  using EasingComplete = std::function<void(const Params&)>;

  EasingComplete onComplete;
  Params onCompleteParms;
  // Null unless the clock was reset with an animation curve.
  std::shared_ptr<const engine::AnimationCurve> animCurve;

  // The curve of an EasingType; none outside 0..19.
  static EasingObject::EasingPosition EasingOf(EasingType easingType);

  // Every form ends by storing the callback and its parameters; all but the animation-curve form
  // clear animCurve.
  void Reset(float d, EasingType easingType, EasingComplete comp, Params onCompleteParms = {});
  // The curve's default parameters (0, 0 for a curve without any).
  void Reset(float d, EasingObject::EasingPosition fn, EasingComplete comp, Params onCompleteParms = {});
  void Reset(float d, EasingObject::EasingPosition fn, float overshoot_amplitude, float period, EasingComplete comp,
             Params onCompleteParms = {});
  // The fraction is the curve's value at normalised time 0..1. Without a curve the clock runs linear.
  void Reset(float d, std::shared_ptr<const engine::AnimationCurve> curve, EasingComplete comp,
             Params onCompleteParms = {});
  void Shake(float d, float amplitude, float period, EasingComplete comp, Params onCompleteParms = {});

  bool Completed() override;
  // Ends the clock and runs the callback, whatever state the clock was in.
  void ForceComplete() override;

  // The animation curve at deltaTime over this clock's duration; start and end are ignored.
  float AnimCurveEasing(float s, float e, float deltaTime, float duration, float overshoot_amplitude, float period);
  // The animation curve's value at t (t itself without a curve).
  float GetAnimCurveEvaluated(float t) const;

 private:
  void Store(EasingComplete comp, Params parms);
  // Runs the callback; false when it destroyed this clock.
  bool InvokeComplete();

  uint32_t resets_ = 0;
};
