/*
 * Maps points between world, viewport and screen space, and keeps the render system's camera list
 * in step with enabling and disabling. Both directions of a conversion share HalfExtents for the
 * view size at a depth and pixelRect for the camera's area of the screen, so a point survives a
 * round trip. Nothing is cached: resolution, rect and transform are read on each call.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screen.h"

namespace engine::render {

Rect Camera::pixelRect() const {
  float sw = static_cast<float>(Screen::width());
  float sh = static_cast<float>(Screen::height());
  // Edges are clamped rather than the size, so a rect hanging off the screen loses its outer part:
  // x -0.25 with width 1 gives edges 0 and 0.75.
  float x0 = Mathf::Clamp01(rect.x), x1 = Mathf::Clamp01(rect.x + rect.width);
  float y0 = Mathf::Clamp01(rect.y), y1 = Mathf::Clamp01(rect.y + rect.height);
  return {x0 * sw, y0 * sh, (x1 - x0) * sw, (y1 - y0) * sh};
}

int Camera::pixelWidth() const { return num::ToInt32(pixelRect().width); }
int Camera::pixelHeight() const { return num::ToInt32(pixelRect().height); }

float Camera::aspect() const {
  Rect r = pixelRect();
  // A rect of no height yields 1, which keeps the width in HalfExtents finite.
  return r.height > 0.0f ? r.width / r.height : 1.0f;
}

Vector2 Camera::HalfExtents(float z) const {
  float halfH = orthographic ? orthographicSize : std::fabs(z) * std::tan(fieldOfView * 0.5f * Mathf::Deg2Rad);
  return {halfH * aspect(), halfH};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
  Vector3 local = Quaternion::Inverse(transform()->rotation()) * (world - transform()->position());
  Vector2 half = HalfExtents(local.z);
  // A perspective view has no extent at z 0; the centre is returned instead of dividing by zero.
  if (half.x == 0.0f || half.y == 0.0f) return {0.5f, 0.5f, local.z};
  return {local.x / (2.0f * half.x) + 0.5f, local.y / (2.0f * half.y) + 0.5f, local.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
  Vector2 half = HalfExtents(viewport.z);
  Vector3 local((viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z);
  return transform()->position() + transform()->rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(Vector3 viewport) const {
  Rect r = pixelRect();
  return {r.x + viewport.x * r.width, r.y + viewport.y * r.height, viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
  Rect r = pixelRect();
  float vx = r.width != 0.0f ? (screen.x - r.x) / r.width : 0.0f;
  float vy = r.height != 0.0f ? (screen.y - r.y) / r.height : 0.0f;
  return {vx, vy, screen.z};
}

Camera* Camera::main() {
  RenderSystem* rs = RenderSystem::Find();
  if (!rs) return nullptr;
  // Walked by slot because ForEach cannot stop early; a camera removed during a walk leaves a null
  // slot until the walk ends.
  for (size_t i = 0; i < rs->cameras.capacitySlots(); ++i) {
    Camera* c = rs->cameras.at(i);
    if (c && c->gameObject()->tag == "MainCamera") return c;
  }
  return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
  std::vector<Camera*> out;
  if (RenderSystem* rs = RenderSystem::Find()) rs->cameras.ForEach([&](Camera& c) { out.push_back(&c); });
  return out;
}

void Camera::OnEnable() { RenderSystem::Require().cameras.Add(this); }

void Camera::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->cameras.Remove(this);
}

}  // namespace engine::render
