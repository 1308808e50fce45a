#pragma once
// A clock bundled with one typed value and an action that receives the value on every Update (also
// after completion, with the final value).
#include <functional>
#include <utility>

#include "ui_kit/SimpleTweener.h"
#include "ui_kit/TweenLerp.h"

template <class T>
class SimpleTween : public SimpleTweener {
 public:
  using Lerp = typename TweenLerp<T>::Lerp;

  explicit SimpleTween(Lerp fn) : lerpfn(fn) {}

  void Tween(float delay_, float duration_, EasingObject::EasingPosition easingfn, T start, T end,
             std::function<void(T)> onUpdate_) {
    Tween(delay_, duration_, easingfn, 0.0f, 0.0f, start, end, std::move(onUpdate_));
  }
  void Tween(float delay_, float duration_, EasingObject::EasingPosition easingfn, float overshoot_amplitude,
             float period, T start, T end, std::function<void(T)> onUpdate_) {
    SimpleTweener::Reset(duration_, easingfn, overshoot_amplitude, period);
    Bind(delay_, start, end, std::move(onUpdate_));
  }
  // Amplitude 0.1 and period 0.12: on a change of 1, an amplitude of 1 and a swing every 0.12 s.
  void Shake(float delay_, float duration_, T start, T end, std::function<void(T)> onUpdate_) {
    SimpleTweener::Shake(duration_, 0.1f, 0.12f);
    Bind(delay_, start, end, std::move(onUpdate_));
  }

  T Start() const { return tweenLerp.Start(); }
  T End() const { return tweenLerp.End(); }
  T Value() const { return tweenLerp.Value(); }

  void Update(float deltaTime) override {
    SimpleTweener::Update(deltaTime);
    if (!onUpdate) return;
    // From a local: the action may start a new tween on this clock, or destroy it.
    std::function<void(T)> fn = std::move(onUpdate);
    const unsigned binds = binds_;
    CallGuard guard(*this);
    fn(Value());
    if (guard.Destroyed()) return;
    if (binds_ == binds) onUpdate = std::move(fn);
  }

  Lerp lerpfn;
  TweenLerp<T> tweenLerp;
  std::function<void(T)> onUpdate;

 private:
  void Bind(float delay_, T start, T end, std::function<void(T)> onUpdate_) {
    delay = delay_;
    tweenLerp = CreateTween<T>(start, end, lerpfn);
    onUpdate = std::move(onUpdate_);
    ++binds_;
  }

  unsigned binds_ = 0;
};
