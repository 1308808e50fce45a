/*
 * Adds a completion callback and animation curves to the base tween clock. The Reset forms taking
 * a curve type or an easing function narrow down to the one with explicit parameters; that one,
 * the animation-curve form and Shake restart the base clock, settle animCurve and finish in Store.
 * Store counts the restart, and InvokeComplete compares that count to learn whether the callback
 * began a new tween. Completed and ForceComplete are the two places that run the callback.
 */
#include "ui_kit/SimpleTweenerEx.h"

#include <utility>

EasingObject::EasingPosition SimpleTweenerEx::EasingOf(EasingType easingType) {
  using E = EasingObject;
  // Indexed by the EasingType value, so the order has to match the enum: BackEasginOut is 15 and
  // finds BackEasingOut at kCurves[15].
  static constexpr EasingObject::Function kCurves[] = {
      &E::LinearEasing,    &E::LinearEasingInOut, &E::QuadEasingIn,     &E::QuadEasingOut,      &E::QuadEasingInOut,
      &E::CircEasingIn,    &E::CircEasingOut,     &E::CircEasingInOut,  &E::ExpoEasingIn,       &E::ExpoEasingOut,
      &E::ExpoEasingInOut, &E::ElasticEasingIn,   &E::ElasticEasingOut, &E::ElasticEasingInOut, &E::BackEasingIn,
      &E::BackEasingOut,   &E::BackEasingInOut,   &E::BounceEasingIn,   &E::BounceEasingOut,    &E::BounceEasingInOut,
  };
  const auto i = static_cast<int32_t>(easingType);
  if (i < 0 || i >= static_cast<int32_t>(std::size(kCurves))) return {};
  return kCurves[i];
}

void SimpleTweenerEx::Reset(float d, EasingType easingType, EasingComplete comp, Params parms) {
  Reset(d, EasingOf(easingType), std::move(comp), std::move(parms));
}

void SimpleTweenerEx::Reset(float d, EasingObject::EasingPosition fn, EasingComplete comp, Params parms) {
  const auto param = fn ? EasingObject::FindDefParam(fn) : std::nullopt;
  const std::pair<float, float> p = param.value_or(std::pair<float, float>(0.0f, 0.0f));
  Reset(d, fn, p.first, p.second, std::move(comp), std::move(parms));
}

void SimpleTweenerEx::Reset(float d, EasingObject::EasingPosition fn, float overshoot_amplitude, float period,
                            EasingComplete comp, Params parms) {
  SimpleTweener::Reset(d, fn, overshoot_amplitude, period);
  animCurve.reset();
  Store(std::move(comp), std::move(parms));
}

void SimpleTweenerEx::Reset(float d, std::shared_ptr<const engine::AnimationCurve> curve, EasingComplete comp,
                            Params parms) {
  if (curve) {
    SimpleTweener::Reset(d, EasingObject::EasingPosition::Bind<&SimpleTweenerEx::AnimCurveEasing>(this), 0.0f, 0.0f);
  } else {
    SimpleTweener::Reset(d, nullptr, 0.0f, 0.0f);
  }
  animCurve = std::move(curve);
  Store(std::move(comp), std::move(parms));
}

void SimpleTweenerEx::Shake(float d, float amplitude, float period, EasingComplete comp, Params parms) {
  SimpleTweener::Shake(d, amplitude, period);
  animCurve.reset();
  Store(std::move(comp), std::move(parms));
}

void SimpleTweenerEx::Store(EasingComplete comp, Params parms) {
  onComplete = std::move(comp);
  onCompleteParms = std::move(parms);
  ++resets_;
}

bool SimpleTweenerEx::InvokeComplete() {
  // The callback runs from a local: a reset inside it replaces both fields while it runs.
  EasingComplete fn = std::move(onComplete);
  Params parms = std::move(onCompleteParms);
  const uint32_t resets = resets_;
  CallGuard guard(*this);
  fn(parms);
  // Checked before resets_ is read, because the callback may have destroyed this object and its
  // fields with it.
  if (guard.Destroyed()) return false;
  // No restart during the call: the callback goes back into its field, so a later ForceComplete
  // can run it again.
  if (resets_ == resets) {
    onComplete = std::move(fn);
    onCompleteParms = std::move(parms);
  }
  return true;
}

bool SimpleTweenerEx::Completed() {
  if (duration > 0.0f && elapsed > duration) {
    // Zeroed before the callback runs, so a further read fails the test above and doesn't run it
    // twice, and a duration the callback sets survives.
    duration = 0.0f;
    if (!onComplete) return true;
    if (!InvokeComplete()) return true;
  }
  return SimpleTweener::Completed();
}

void SimpleTweenerEx::ForceComplete() {
  duration = 0.0f;
  if (onComplete) InvokeComplete();
}

float SimpleTweenerEx::AnimCurveEasing(float, float, float deltaTime, float, float, float) {
  // The third argument is elapsed time: 0.5 s into a 2 s tween evaluates the curve at 0.25.
  return GetAnimCurveEvaluated(deltaTime / duration);
}

float SimpleTweenerEx::GetAnimCurveEvaluated(float t) const { return animCurve ? animCurve->Evaluate(t) : t; }
