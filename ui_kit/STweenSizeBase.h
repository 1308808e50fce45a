#pragma once
// What the three size tweens share: the rect transform they resize, looked up at creation and again
// at every play. Without one a play logs an error and the property stays as it is, while the clock
// still runs and completes. The concrete tween writes the value (UpdateValue).
#include "engine/core/Debug.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "ui_kit/STweenBase.h"

template <class T>
class STweenSizeBase : public STweenBase<T> {
 public:
  engine::Ref<engine::RectTransform> rectFrame;

  void Restore() override {
    STweenBase<T>::Restore();
    this->UpdateValue(this->start);
  }

  void PlayTween() override {
    STweenBase<T>::PlayTween();
    rectFrame = this->gameObject()->rectTransform();
    if (!rectFrame) {
      Debug::LogError("STWeenSizeX must with RectTransform component");
      return;
    }
    this->MakeValue();
  }

 protected:
  void Awake() override { rectFrame = this->gameObject()->rectTransform(); }
};
