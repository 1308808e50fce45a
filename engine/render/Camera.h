#pragma once
// A camera: projection settings, depth, viewport, and the conversions between world, viewport
// (0..1 over the camera's rectangle) and screen points (pixels, origin bottom-left). The z of a
// screen or viewport point is the distance in front of the camera.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Rect.h"

namespace engine::render {

class Camera : public Component {
 public:
  bool orthographic = true;
  float orthographicSize = 5.0f;  // half the view height in world units
  float fieldOfView = 60.0f;      // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.0f;
  float depth = 0.0f;                 // higher draws later (on top)
  Rect rect{0.0f, 0.0f, 1.0f, 1.0f};  // viewport, normalised
  Color backgroundColor{0.19f, 0.3f, 0.47f, 0.0f};
  int cullingMask = -1;

  Rect pixelRect() const;
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  Vector3 WorldToViewportPoint(Vector3 world) const;
  Vector3 ViewportToWorldPoint(Vector3 viewport) const;
  Vector3 ViewportToScreenPoint(Vector3 viewport) const;
  Vector3 ScreenToViewportPoint(Vector3 screen) const;
  Vector3 WorldToScreenPoint(Vector3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
  Vector3 ScreenToWorldPoint(Vector3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }

  // The first enabled camera tagged "MainCamera", or null.
  static Camera* main();
  // Enabled cameras of active objects, in the order they were enabled.
  static std::vector<Camera*> allCameras();

 protected:
  void OnEnable() override;
  void OnDisable() override;
  bool WantsFrameCalls() const override { return false; }

 private:
  // Half extents of the view at distance z.
  Vector2 HalfExtents(float z) const;
};

}  // namespace engine::render
