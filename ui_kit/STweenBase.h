#pragma once
// A tween component: animates one property of its object from `start` to `end` with its own clock,
// advanced in its Update (real time unless unscaledTime is off). Played when enabled with
// playOnStart, or by Begin (which also begins the beginWith components). A play restarts it at any
// time; the completion comes in the frame after the final value was written. While the object is
// inactive the clock stands still.
//
// Concrete components override Restore, UpdateValue and PlayTween; their Restore and PlayTween call
// this base first.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/math/AnimationCurve.h"
#include "ui_kit/STween.h"
#include "ui_kit/SimpleTweenerEx.h"

template <class T>
class STweenBase : public STween {
 public:
  using EasingType = SimpleTweenerEx::EasingType;

  SimpleTweener::TweenLoopType loopType = SimpleTweener::TweenLoopType::Default;
  // Passes; 0 or less loops without end (and never completes).
  int32_t loopCount = 0;
  float duration = 0.0f;
  float delay = 0.0f;
  T start{};
  T end{};
  EasingType easingType = EasingType::LinearEasing;
  // Put the property (and the beginWith components) back to the start before every play.
  bool restoreBeforeStart = true;
  bool unscaledTime = true;
  bool playOnStart = false;
  bool inActiveOnComplete = false;
  bool useCurve = false;
  // Evaluated at normalised time 0..1 when useCurve is set.
  std::shared_ptr<const engine::AnimationCurve> animCurve;
  // Raised at completion; null when nothing listens yet.
  std::shared_ptr<engine::Event<>> onCompleteEvent;
  std::vector<engine::Ref<STween>> beginWith;

  void Begin() override {
    if (beginning_) return;  // a chain that comes back to this component
    beginning_ = true;
    PlayTween();
    for (size_t i = 0; i < beginWith.size(); ++i) {
      const engine::Ref<STween> t = beginWith[i];
      if (STween* s = t.get()) s->Begin();
    }
    beginning_ = false;
  }
  void Begin(T start_, T end_, EasingType easingType_) {
    start = start_;
    end = end_;
    easingType = easingType_;
    Begin();
  }
  void Restore() override {
    if (restoring_) return;
    restoring_ = true;
    for (size_t i = 0; i < beginWith.size(); ++i) {
      const engine::Ref<STween> t = beginWith[i];
      if (STween* s = t.get()) s->Restore();
    }
    restoring_ = false;
  }

  virtual void PlayTween() {
    if (restoreBeforeStart) Restore();
    pause = false;
    SimpleTweenerEx::EasingComplete done = [this](const SimpleTweenerEx::Params& p) { OnCompleteTween(p); };
    if (!useCurve) {
      tweener.Reset(duration, easingType, std::move(done));
    } else if (animCurve) {
      tweener.Reset(duration, animCurve, std::move(done));
    } else {
      Debug::LogWarning("STween on " + name() + " uses a curve but has none; it plays linear");
      tweener.Reset(duration, EasingObject::EasingPosition(), std::move(done));
    }
    tweener.LoopType(loopType, loopCount);
    tweener.delay = delay;
  }

  // Completes at once (completion raised, property left where it is); nothing before the first play.
  void Stop() { tweener.ForceComplete(); }
  void Pause() { pause = true; }
  void Resume() { pause = false; }
  bool isPause() const { return pause; }
  // Like every read of the clock, raises a completion that is due.
  bool IsPlaying() { return !tweener.Completed(); }

  void AddOnComplete(std::function<void()> call) {
    if (!onCompleteEvent) onCompleteEvent = std::make_shared<engine::Event<>>();
    onCompleteEvent->Add(std::move(call));
  }
  // Drops every other listener.
  void SetOnComplete(std::function<void()> call) {
    onCompleteEvent = std::make_shared<engine::Event<>>();
    onCompleteEvent->Add(std::move(call));
  }

  // Take effect at the next play (InActiveOnComplete at the next completion).
  float Delay() const { return delay; }
  void SetDelay(float v) { delay = v; }
  float Duration() const { return duration; }
  void SetDuration(float v) { duration = v; }
  T End() const { return end; }
  void SetEnd(T v) { end = v; }
  bool InActiveOnComplete() const { return inActiveOnComplete; }
  void SetInActiveOnComplete(bool v) { inActiveOnComplete = v; }

  const SimpleTweenerEx& Tweener() const { return tweener; }

 protected:
  virtual void UpdateValue(T /*value*/) {}

  virtual void OnCompleteTween(const SimpleTweenerEx::Params& /*onCompleteParams*/) {
    engine::Ref<STween> self(this);
    // A copy: a listener may replace the event.
    if (std::shared_ptr<engine::Event<>> ev = onCompleteEvent) ev->Invoke();
    if (!self) return;
    if (inActiveOnComplete && gameObject()) gameObject()->SetActive(false);
  }

  void OnEnable() override {
    if (playOnStart) PlayTween();
  }

  void Update() override {
    if (pause || tweener.Completed()) return;
    tweener.Update(unscaledTime ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime());
    UpdateValue(tweenValue.Value());
  }

  // Step 5 of a play: the value from start to end on the clock.
  void MakeValue() { tweenValue = tweener.template CreateTween<T>(start, end); }
  // What the last step wrote, or the start right after a play (the start before any play).
  T CurrentValue() const { return tweenValue.enabled ? tweenValue.Value() : start; }

  SimpleTweenerEx tweener;
  TweenLerp<T> tweenValue;
  bool pause = false;

 private:
  bool beginning_ = false;
  bool restoring_ = false;
};
