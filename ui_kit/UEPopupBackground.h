#pragma once
// The dark layer behind a popup's body: fades its canvas group in to alphaValue and out to 0 on
// real time, and blocks input only while fully shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "ui_kit/SimpleTweenerEx.h"

namespace engine::ui {
class CanvasGroup;
}

class UEPopupBackground : public engine::Component {
 public:
  using Params = SimpleTweenerEx::Params;

  float alphaValue = 0.8f;
  SimpleTweenerEx alphaTweener;
  TweenLerp<float> alphaTweenValue;
  engine::Ref<engine::ui::CanvasGroup> canvasGroup;

  void Show(float tweenDuration);
  void Hide(float tweenDuration);
  void OnCompleteShow(const Params& onCompleteParms);
  void OnCompleteHide(const Params& onCompleteParms);

 protected:
  void Update() override;
};
