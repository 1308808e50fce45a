#pragma once
// The twenty easing curves of the UI kit's own tween engine, in single precision. A curve maps the
// time elapsed within a duration to a value from s to e; the clocks call them with s 0 and e 1.
// Only the elastic curves (amplitude, period) and the back curves (overshoot) read the last two
// arguments.
#include <array>
#include <cstddef>
#include <optional>
#include <utility>

class EasingObject {
 public:
  using Function = float (*)(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                             float period);

  // A curve: one of the static curves below, or a member function bound to an object. Small, copied
  // by value, never allocates.
  class EasingPosition {
   public:
    EasingPosition() = default;
    EasingPosition(std::nullptr_t) {}
    EasingPosition(Function fn) : fn_(fn) {}

    template <auto Method, class T>
    static EasingPosition Bind(T* object) {
      EasingPosition p;
      p.object_ = object;
      p.bound_ = [](void* o, float s, float e, float t, float d, float a, float q) {
        return (static_cast<T*>(o)->*Method)(s, e, t, d, a, q);
      };
      return p;
    }

    float operator()(float s, float e, float deltaTime, float duration, float overshoot_amplitude, float period) const {
      if (bound_) return bound_(object_, s, e, deltaTime, duration, overshoot_amplitude, period);
      return fn_ ? fn_(s, e, deltaTime, duration, overshoot_amplitude, period) : 0.0f;
    }
    explicit operator bool() const { return fn_ != nullptr || bound_ != nullptr; }
    // The static curve, or null for a bound or empty one.
    Function function() const { return bound_ ? nullptr : fn_; }

   private:
    using Trampoline = float (*)(void*, float, float, float, float, float, float);
    Function fn_ = nullptr;
    void* object_ = nullptr;
    Trampoline bound_ = nullptr;
  };

  struct DefParamEntry {
    Function curve;
    std::pair<float, float> param;  // {overshoot_amplitude, period}
  };

  static constexpr float TWO_PI = 6.2831855f;

  static float LinearEasing(float s, float e, float deltaTime, float duration, float overshoot_amplitude, float period);
  // A triangle: up from s to e in the first half, back down to s in the second.
  static float LinearEasingInOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                                 float period);
  static float QuadEasingIn(float s, float e, float deltaTime, float duration, float overshoot_amplitude, float period);
  static float QuadEasingOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                             float period);
  static float QuadEasingInOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                               float period);
  static float CircEasingIn(float s, float e, float deltaTime, float duration, float overshoot_amplitude, float period);
  static float CircEasingOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                             float period);
  static float CircEasingInOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                               float period);
  static float ExpoEasingIn(float s, float e, float deltaTime, float duration, float overshoot_amplitude, float period);
  static float ExpoEasingOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                             float period);
  static float ExpoEasingInOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                               float period);
  static float ElasticEasingIn(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                               float period);
  static float ElasticEasingOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                                float period);
  static float ElasticEasingInOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                                  float period);
  static float BackEasingIn(float s, float e, float deltaTime, float duration, float overshoot_amplitude, float period);
  static float BackEasingOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                             float period);
  static float BackEasingInOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                               float period);
  static float BounceEasingIn(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                              float period);
  static float BounceEasingOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                               float period);
  static float BounceEasingInOut(float s, float e, float deltaTime, float duration, float overshoot_amplitude,
                                 float period);

  // Default {overshoot_amplitude, period} of the elastic and back curves.
  static const std::array<DefParamEntry, 6> DEF_PARAM;
  // The entry of a static curve; none for other curves and for bound ones.
  static std::optional<std::pair<float, float>> FindDefParam(const EasingPosition& curve);
};
