#include "ui_kit/STweenSizeY.h"

#include "engine/core/Debug.h"

void STweenSizeY::Awake() { rectFrame = gameObject()->rectTransform(); }

void STweenSizeY::Restore() {
  STweenBase::Restore();
  UpdateValue(start);
}

void STweenSizeY::PlayTween() {
  STweenBase::PlayTween();
  rectFrame = gameObject()->rectTransform();
  if (!rectFrame) {
    Debug::LogError("STWeenSizeX must with RectTransform component");
    return;
  }
  MakeValue();
}

void STweenSizeY::UpdateValue(float value) {
  if (engine::RectTransform* rt = rectFrame.get()) rt->SetSizeDelta({rt->sizeDelta().x, value});
}
