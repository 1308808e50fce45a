#pragma once
// A typed value driven by a tween clock: start, end and an interpolation function, read at the
// clock's current fraction on every Value call, so one clock can drive several values. A small
// record copied into its owner; it refers to its clock without owning it.
#include <type_traits>

#include "ui_kit/SimpleTweener.h"

template <class T>
class TweenLerp {
 public:
  using Lerp = T (*)(T start, T end, float t);

  TweenLerp() = default;
  TweenLerp(T start_, T end_, Lerp lerp_, SimpleTweener* tweener_)
      : enabled(true), start(start_), end(end_), lerp(lerp_), tweener(tweener_) {}

  T Start() const { return start; }
  T End() const { return end; }
  SimpleTweener* Tweener() const { return tweener; }
  // At the clock's LastLerp (start and end exchanged while the clock's SwapStartEnd is on); the start
  // for a value without a clock.
  T Value() const {
    if (!tweener || !lerp) return start;
    return tweener->SwapStartEnd ? lerp(end, start, tweener->LastLerp) : lerp(start, end, tweener->LastLerp);
  }

  bool enabled = false;
  T start{};
  T end{};
  Lerp lerp = nullptr;
  SimpleTweener* tweener = nullptr;
};

template <class T>
TweenLerp<T> SimpleTweener::CreateTween(T start, T end, typename TweenLerp<T>::Lerp lerpfn) {
  return TweenLerp<T>(start, end, lerpfn, this);
}

template <class T>
TweenLerp<T> SimpleTweener::CreateTween(T start, T end) {
  if constexpr (std::is_same_v<T, int32_t>) {
    return CreateTween<T>(start, end, &SimpleTweener::IntLerp);
  } else if constexpr (std::is_same_v<T, float>) {
    return CreateTween<T>(start, end, &SimpleTweener::FloatLerp);
  } else if constexpr (std::is_same_v<T, engine::Vector2>) {
    return CreateTween<T>(start, end, &SimpleTweener::Vector2Lerp);
  } else if constexpr (std::is_same_v<T, engine::Vector3>) {
    return CreateTween<T>(start, end, &SimpleTweener::Vector3Lerp);
  } else if constexpr (std::is_same_v<T, engine::Quaternion>) {
    return CreateTween<T>(start, end, &SimpleTweener::QuaternionLerp);
  } else {
    static_assert(std::is_same_v<T, engine::Color>, "no built-in interpolation: pass a lerp function");
    return CreateTween<T>(start, end, &SimpleTweener::ColorLerp);
  }
}
