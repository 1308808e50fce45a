#pragma once
// A pointer-hit filter: the element accepts hits only while its object is active in the hierarchy.
#include "engine/core/Component.h"
#include "engine/ui/RaycastFilter.h"

class IgnoreUiRaycastWhenInactive : public engine::Component, public engine::ui::IRaycastFilter {
 public:
  bool IsRaycastLocationValid(engine::Vector2 screenPoint, engine::render::Camera* eventCamera) const override;

 protected:
  bool WantsFrameCalls() const override { return false; }
};
