/*
 * Works out a canvas's scale, root and event camera afresh on each call, and computes the scaler's
 * factor from the current screen size.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectGeometry.h"

namespace engine::ui {

float Canvas::scaleFactor() const {
  if (const auto* scaler = gameObject() ? gameObject()->GetComponent<CanvasScaler>() : nullptr) {
    // A scaler on a nested canvas, or a disabled one, is passed over in favour of the canvas's own
    // stored factor.
    if (scaler->enabled() && isRootCanvas()) return scaler->ComputeScale();
  }
  return scaleFactor_;
}

bool Canvas::isRootCanvas() const { return RootCanvasOf(*gameObject()) == this; }

Canvas* Canvas::rootCanvas() const { return RootCanvasOf(*gameObject()); }

render::Camera* Canvas::eventCamera() const {
  const Canvas* root = rootCanvas();
  if (!root || root->renderMode == RenderMode::ScreenSpaceOverlay) return nullptr;
  if (render::Camera* cam = root->worldCamera.get()) return cam;
  // Without a camera of its own a world canvas falls back to the main one, while a camera-space
  // canvas answers null.
  return root->renderMode == RenderMode::WorldSpace ? render::Camera::main() : nullptr;
}

void Canvas::ForceUpdateCanvases() { LayoutRebuilder::RebuildAll(); }

void Canvas::Awake() { EventSystem::Current(); }

float CanvasScaler::ComputeScale() const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0.0f ? scaleFactor : 1.0f;
  if (referenceResolution.x <= 0.0f || referenceResolution.y <= 0.0f) return 1.0f;
  float logW = std::log2(static_cast<float>(render::Screen::width()) / referenceResolution.x);
  float logH = std::log2(static_cast<float>(render::Screen::height()) / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // Blending logarithms lets opposite ratios cancel: twice the reference width (1) and half its
  // height (-1) at m = 0.5 give exp2(0) = 1.
  return std::exp2(logW + (logH - logW) * m);
}

}  // namespace engine::ui
