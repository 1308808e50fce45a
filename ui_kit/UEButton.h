#pragma once
// A button with a press reaction on its own scale (a squash-and-wobble or a swell), run on real time
// by two of the kit's tween clocks. A press dragged off the button no longer clicks. A reacting
// button clicks also while not interactable: screens show their refusal on a greyed button.
#include "engine/math/Vector3.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "ui_kit/SimpleTweener.h"
#include "ui_kit/UEReactionType.h"

class UEButton : public engine::ui::Button {
 public:
  UEReactionType reactionType = UEReactionType::None;
  // The scale as first seen; (0, 0, 0) until stored.
  engine::Vector3 localScale;

  UEReactionType ReactionType() const { return reactionType; }
  void SetReactionType(UEReactionType type) { reactionType = type; }

  void OnMove(engine::ui::AxisEventData& e) override;
  void OnPointerDown(engine::ui::PointerEventData& e) override;
  void OnPointerUp(engine::ui::PointerEventData& e) override;
  void OnPointerExit(engine::ui::PointerEventData& e) override;
  void OnPointerClick(engine::ui::PointerEventData& e) override;

  // Fires the click once per press unless the press was cancelled; ignores the interactable flag.
  void ForceClick();

  // The written scale: to the nearest hundredth, halves to the even one, in single precision.
  static float Hundredths(float v);

  bool buttonPressed() const { return buttonPressed_; }
  bool cancelClick() const { return cancelClick_; }

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

 private:
  void TweenTo(float duration, float x0, float x1, float y0, float y1);
  void ReturnToRest();
  void CancelPress();
  engine::Routine JellyRelease();

  SimpleTweener tweenScaleX;
  TweenLerp<float> tweenScaleXValue;
  SimpleTweener tweenScaleY;
  TweenLerp<float> tweenScaleYValue;
  bool cancelClick_ = false;
  bool clickInvoked_ = false;
  bool buttonPressed_ = false;
};
