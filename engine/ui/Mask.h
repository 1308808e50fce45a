#pragma once
// A mask: elements below it can only be hit inside its rectangle. RectMask2D clips the same way
// without a graphic of its own.
#include "engine/ui/RaycastFilter.h"
#include "engine/ui/RectGeometry.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::ui {

class Mask : public UIBehaviour, public IRaycastFilter {
 public:
  bool showMaskGraphic = true;

  bool IsRaycastLocationValid(Vector2 screenPoint, render::Camera*) const override {
    RectTransform* rt = rectTransform();
    return !rt || RectangleContainsScreenPoint(*rt, screenPoint);
  }

 protected:
  bool WantsFrameCalls() const override { return false; }
};

class RectMask2D : public Mask {};

}  // namespace engine::ui
