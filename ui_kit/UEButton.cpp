/*
 * Plays the press reaction by restarting two linear tween clocks, one per axis, which Update
 * advances and writes to the transform as rounded scales. A press starts the first tween; the
 * release then either eases back to 1 or runs a table of further steps as a routine. Flags carry
 * the state of the press between the pointer handlers. Leaving the button cancels the press, and
 * that state stays until the next press, so a late click is dropped.
 */
#include "ui_kit/UEButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/num/Num.h"
#include "ui_kit/EasingObject.h"

using engine::ui::AxisEventData;
using engine::ui::PointerEventData;

namespace {

struct JellyStep {
  float duration, x0, x1, y0, y1, wait;
};
// Each row starts where the one before ended, and the first starts at the press target of 1.248 x
// 0.904. The first row waits 0.15 s for a 0.1 s tween, so it holds 0.92 x 1.12 for 0.05 s. The
// last has no wait: its tween finishes in Update after the routine has ended.
constexpr JellyStep kJellySteps[] = {
    {0.1f, 1.248f, 0.92f, 0.904f, 1.12f, 0.15f},  {0.15f, 0.92f, 1.112f, 1.12f, 0.888f, 0.15f},
    {0.15f, 1.112f, 0.944f, 0.888f, 1.0f, 0.15f}, {0.2f, 0.944f, 1.04f, 1.0f, 0.976f, 0.2f},
    {0.15f, 1.04f, 1.0f, 0.976f, 1.0f, 0.0f},
};

}  // namespace

float UEButton::Hundredths(float v) { return engine::num::RoundHalfEven(v / 0.01f) * 0.01f; }

void UEButton::OnEnable() {
  Button::OnEnable();
  if (localScale == engine::Vector3::zero()) {
    localScale = transform()->localScale();
  } else {
    transform()->SetLocalScale(localScale);
  }
}

void UEButton::Start() {
  Button::Start();
  localScale = transform()->localScale();
}

void UEButton::OnDisable() {
  Button::OnDisable();
  tweenScaleX.Kill();
  tweenScaleY.Kill();
  transform()->SetLocalScale(localScale);
}

void UEButton::Update() {
  // The X clock answers for both axes, which holds because TweenTo gives both the same duration
  // and they advance by the same dt.
  if (tweenScaleX.Completed()) return;
  const float dt = engine::Time::unscaledDeltaTime();
  tweenScaleX.Update(dt);
  tweenScaleY.Update(dt);
  // Absolute scales, not multiples of localScale.
  transform()->SetLocalScale(
      engine::Vector3(Hundredths(tweenScaleXValue.Value()), Hundredths(tweenScaleYValue.Value()), 1.0f));
}

void UEButton::TweenTo(float duration, float x0, float x1, float y0, float y1) {
  tweenScaleX.Reset(duration, &EasingObject::LinearEasing, 0.0f, 0.0f);
  tweenScaleXValue = tweenScaleX.CreateTween<float>(x0, x1);
  tweenScaleY.Reset(duration, &EasingObject::LinearEasing, 0.0f, 0.0f);
  tweenScaleYValue = tweenScaleY.CreateTween<float>(y0, y1);
}

void UEButton::ReturnToRest() {
  // The current values are read before TweenTo resets the clocks, so the way back starts from the
  // present shape even in mid-press.
  TweenTo(0.2f, tweenScaleXValue.Value(), 1.0f, tweenScaleYValue.Value(), 1.0f);
}

void UEButton::OnPointerDown(PointerEventData& e) {
  if (reactionType == UEReactionType::None) return;
  Button::OnPointerDown(e);
  buttonPressed_ = true;
  cancelClick_ = false;
  clickInvoked_ = false;
  if (reactionType == UEReactionType::Jelly) {
    TweenTo(0.15f, 1.0f, 1.248f, 1.0f, 0.904f);
  } else {
    TweenTo(0.15f, 1.0f, 1.1f, 1.0f, 1.1f);
  }
}

void UEButton::OnPointerUp(PointerEventData& e) {
  if (reactionType == UEReactionType::None || cancelClick_) return;
  Button::OnPointerUp(e);
  buttonPressed_ = false;
  if (reactionType == UEReactionType::Punch) {
    ReturnToRest();
  } else {
    // Not stopped by a new press: a running release overrides the press tween at its next step.
    StartRoutine(JellyRelease());
  }
}

void UEButton::CancelPress() {
  if (!buttonPressed_) return;
  buttonPressed_ = false;
  cancelClick_ = true;
  ReturnToRest();
}

void UEButton::OnPointerExit(PointerEventData& e) {
  if (reactionType == UEReactionType::None) return;
  Button::OnPointerExit(e);
  CancelPress();
}

void UEButton::OnMove(AxisEventData& e) {
  if (reactionType == UEReactionType::None) return;
  Button::OnMove(e);
  CancelPress();
}

void UEButton::OnPointerClick(PointerEventData& e) {
  if (reactionType == UEReactionType::None) {
    Button::OnPointerClick(e);
    return;
  }
  clickInvoked_ = false;
  ForceClick();
}

void UEButton::ForceClick() {
  if (cancelClick_ || clickInvoked_) return;
  clickInvoked_ = true;
  onClick.Invoke();
}

engine::Routine UEButton::JellyRelease() {
  for (const JellyStep& s : kJellySteps) {
    TweenTo(s.duration, s.x0, s.x1, s.y0, s.y1);
    if (s.wait > 0.0f) co_await engine::WaitForSecondsRealtime{s.wait};
  }
}
