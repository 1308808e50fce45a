#include "ui_kit/STweenSizeX.h"

#include "engine/core/Debug.h"

void STweenSizeX::Awake() { rectFrame = gameObject()->rectTransform(); }

void STweenSizeX::Restore() {
  STweenBase::Restore();
  UpdateValue(start);
}

void STweenSizeX::PlayTween() {
  STweenBase::PlayTween();
  rectFrame = gameObject()->rectTransform();
  if (!rectFrame) {
    Debug::LogError("STWeenSizeX must with RectTransform component");
    return;
  }
  MakeValue();
}

void STweenSizeX::UpdateValue(float value) {
  if (engine::RectTransform* rt = rectFrame.get()) rt->SetSizeDelta({value, rt->sizeDelta().y});
}
