#include "ui_kit/STweenSize.h"

#include "engine/core/Debug.h"

void STweenSize::Awake() { rectFrame = gameObject()->rectTransform(); }

void STweenSize::Restore() {
  STweenBase::Restore();
  UpdateValue(start);
}

void STweenSize::PlayTween() {
  STweenBase::PlayTween();
  rectFrame = gameObject()->rectTransform();
  if (!rectFrame) {
    Debug::LogError("STWeenSizeX must with RectTransform component");
    return;
  }
  MakeValue();
}

void STweenSize::UpdateValue(engine::Vector2 value) {
  if (engine::RectTransform* rt = rectFrame.get()) rt->SetSizeDelta(value);
}
