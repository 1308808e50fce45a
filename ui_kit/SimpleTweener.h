#pragma once
// A tween clock: turns elapsed time into an eased fraction, LastLerp (the curve from 0 to 1), with a
// start delay, a number of passes, restart or back-and-forth loops, and completion. There is no
// manager: the owner advances its clock once per frame with the frame time of its choice, and reads
// Completed first each frame (a finished clock reports completion on the read after its last update).
//
// Values made by CreateTween refer to their clock without owning it: the owner keeps both, and the
// clock stays where it is (clocks are neither copied nor moved).
#include <cstdint>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "ui_kit/EasingObject.h"

template <class T>
class TweenLerp;

class SimpleTweener {
 public:
  enum class TweenLoopType : int32_t {
    Default = 0,  // every pass starts again from the start
    Yoyo = 1,     // every pass runs the other way from the one before
  };

  SimpleTweener() = default;
  virtual ~SimpleTweener();
  SimpleTweener(const SimpleTweener&) = delete;
  SimpleTweener& operator=(const SimpleTweener&) = delete;

  // Length of one pass; 0 means idle or complete.
  float duration = 0.0f;
  // Time into the current pass; after the last pass the largest finite float.
  float elapsed = 0.0f;
  bool Reverse = false;
  // Bound values exchange their start and end.
  bool SwapStartEnd = false;
  // The eased fraction of the last Update (may leave 0..1 for elastic and back curves).
  float LastLerp = 0.0f;
  float delay = 0.0f;
  // Passes still to run, this one included.
  int32_t tweenCount = 1;
  TweenLoopType loopType = TweenLoopType::Default;
  EasingObject::EasingPosition easing;
  float easing_overshoot_amplitude = 0.0f;
  float easing_period = 0.0f;

  // One pass of d with the curve (linear when none) and the two curve parameters as given.
  void Reset(float d, EasingObject::EasingPosition easingfn, float overshoot_amplitude, float period);
  // A bound value jumps to its end and springs back to its start.
  void Shake(float d, float amplitude, float period);
  // After Reset; a count of 0 or less loops without end.
  void LoopType(TweenLoopType type, int32_t count);
  void Delay(float delay);

  // Also ends a finished clock (duration becomes 0).
  virtual bool Completed();
  bool Playing() const { return duration > 0.0f; }
  float Normalized() const { return duration == 0.0f ? 1.0f : elapsed / duration; }
  virtual void Update(float deltaTime);
  // Stops silently; values stay where they are.
  void Kill() { duration = 0.0f; }
  virtual void ForceComplete() { duration = 0.0f; }

  // A value bound to this clock, for int, float, Vector2, Vector3, Quaternion or Color.
  template <class T>
  TweenLerp<T> CreateTween(T start, T end);
  template <class T>
  TweenLerp<T> CreateTween(T start, T end, typename TweenLerp<T>::Lerp lerpfn);

  // None clamps t: overshooting curves overshoot the values too.
  static float FloatLerp(float start, float end, float t);
  // Truncates toward zero: IntLerp(0, 10, 0.99) is 9.
  static int32_t IntLerp(int32_t start, int32_t end, float t);
  static engine::Vector2 Vector2Lerp(engine::Vector2 start, engine::Vector2 end, float t);
  static engine::Vector3 Vector3Lerp(engine::Vector3 start, engine::Vector3 end, float t);
  static engine::Color ColorLerp(engine::Color start, engine::Color end, float t);
  // Spherical, normalised, t clamped to 0..1.
  static engine::Quaternion QuaternionLerp(engine::Quaternion start, engine::Quaternion end, float t);

 protected:
  // Held around a callback, which may destroy the clock (its owner's object destroyed at once).
  class CallGuard {
   public:
    explicit CallGuard(SimpleTweener& clock) : clock_(clock), outer_(clock.destroyed_) {
      clock.destroyed_ = &destroyed_;
    }
    ~CallGuard() {
      if (!destroyed_) {
        clock_.destroyed_ = outer_;
      } else if (outer_) {
        *outer_ = true;
      }
    }
    CallGuard(const CallGuard&) = delete;
    CallGuard& operator=(const CallGuard&) = delete;
    bool Destroyed() const { return destroyed_; }

   private:
    SimpleTweener& clock_;
    bool* outer_;
    bool destroyed_ = false;
  };

 private:
  bool* destroyed_ = nullptr;
};

#include "ui_kit/TweenLerp.h"
