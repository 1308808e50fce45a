#pragma once
// The raycast filter hook: a component implementing IRaycastFilter on an element or any object
// above it (up to the nearest canvas that overrides sorting) can refuse a hit at a screen point.
#include <functional>

#include "engine/math/Vector2.h"
#include "engine/ui/UIBehaviour.h"

namespace engine::render {
class Camera;
}

namespace engine::ui {

struct IRaycastFilter {
  virtual ~IRaycastFilter() = default;
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, render::Camera* eventCamera) const = 0;
};

// A filter set from code; without a function it accepts every point.
class RaycastFilter : public UIBehaviour, public IRaycastFilter {
 public:
  std::function<bool(Vector2, render::Camera*)> accept;
  bool IsRaycastLocationValid(Vector2 screenPoint, render::Camera* eventCamera) const override {
    return !accept || accept(screenPoint, eventCamera);
  }

 protected:
  bool WantsFrameCalls() const override { return false; }
};

}  // namespace engine::ui
